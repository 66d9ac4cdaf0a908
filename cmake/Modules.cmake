# The framework's and the game's modules, as declared in cmake/modules.txt: one static library
# per folder that links exactly the modules its line names.

# Reads the declared graph into NIGHTLIGHT_MODULES (in order) and NIGHTLIGHT_MODULE_DEPS_<name>.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/modules.txt _nightlight_graph REGEX "^[a-z_/]+:")
set(NIGHTLIGHT_MODULES)
foreach(_line ${_nightlight_graph})
  string(REGEX MATCH "^[a-z_/]+" _name "${_line}")
  string(REGEX REPLACE "^[a-z_/]+:[ \t]*" "" _deps "${_line}")
  separate_arguments(_deps UNIX_COMMAND "${_deps}")
  foreach(_dep ${_deps})
    if(NOT _dep IN_LIST NIGHTLIGHT_MODULES)
      message(FATAL_ERROR "cmake/modules.txt: ${_name} names ${_dep}, which is not above it")
    endif()
  endforeach()
  list(APPEND NIGHTLIGHT_MODULES ${_name})
  set(NIGHTLIGHT_MODULE_DEPS_${_name} ${_deps})
endforeach()

# A framework or game module: one static library per folder, linked whole by its consumers
# (nightlight_link) for its start-up hooks and component registrations. `name` is
# nightlight_<folder>; the modules it links come from its line in cmake/modules.txt.
# A module may sit inside another one's folder (services/rate_me): its target is named with
# underscores for the slashes (nightlight_services_rate_me), and its files are not the outer
# module's.
function(nightlight_module_target module out)
  string(REPLACE "/" "_" _target "nightlight_${module}")
  set(${out} ${_target} PARENT_SCOPE)
endfunction()

function(nightlight_module name)
  file(RELATIVE_PATH _module ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  nightlight_module_target("${_module}" _expected)
  if(NOT _module IN_LIST NIGHTLIGHT_MODULES OR NOT name STREQUAL _expected)
    message(FATAL_ERROR "${name}: add a line for ${_module} to cmake/modules.txt (target ${_expected})")
  endif()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_inner ${NIGHTLIGHT_MODULES})
    string(FIND "${_inner}" "${_module}/" _at)
    if(_at EQUAL 0)
      list(FILTER _sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${_inner}/")
    endif()
  endforeach()
  add_library(${name} STATIC ${_sources})
  target_link_libraries(${name} PUBLIC nightlight_options
                        "$<LINK_LIBRARY:WHOLE_ARCHIVE,nightlight_engine>")
  foreach(_dep ${NIGHTLIGHT_MODULE_DEPS_${_module}})
    nightlight_module_target("${_dep}" _dep_target)
    # A module declared ahead of its folder (merged later) is left out until it exists.
    if(TARGET ${_dep_target})
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_dep_target}>")
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES NIGHTLIGHT_NO_UBSAN ON)  # see cmake/Options.cmake
endfunction()

# Adds every declared module whose folder exists, lowest first. NIGHTLIGHT_FRAMEWORK lists them
# highest first, the order to link them in: archives are linked whole, and one named before a
# module it builds on would be listed (and its objects defined) twice.
macro(nightlight_add_modules)
  set(NIGHTLIGHT_FRAMEWORK)
  foreach(_module ${NIGHTLIGHT_MODULES})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${_module}/CMakeLists.txt)
      add_subdirectory(${_module})
      nightlight_module_target("${_module}" _target)
      list(PREPEND NIGHTLIGHT_FRAMEWORK ${_target})
    endif()
  endforeach()
endmacro()
