#!/usr/bin/env python3
"""Writes engine/lazy/lazy_<name>.cpp: the functions the engine calls in the libraries it opens
on first use (see engine/lazy/lazy_library.h), each forwarding to the real one.

Run it again after the engine starts calling another function of one of these libraries (the
link then fails with an undefined reference): add the function to LIBRARIES below.
Needs g++ and pkg-config; every parameter count is read from the library's own headers.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name, soname, pkg-config modules, headers, functions. Variadic functions are written by hand
# in lazy_<name>_variadic.cpp and left out here.
LIBRARIES = [
    ("sdl", "libSDL2-2.0.so.0", ["sdl2"], ["SDL.h"], """
        SDL_BuildAudioCVT SDL_CloseAudioDevice SDL_ConvertAudio SDL_ConvertPixels
        SDL_ConvertSurfaceFormat SDL_CreateRGBSurfaceWithFormatFrom SDL_CreateRenderer SDL_CreateTexture SDL_CreateWindow
        SDL_DestroyRenderer SDL_DestroyTexture SDL_DestroyWindow SDL_FreeSurface SDL_FreeWAV
        SDL_GetCurrentVideoDriver SDL_GetError SDL_GetRendererInfo SDL_GetRendererOutputSize SDL_GetWindowSize
        SDL_InitSubSystem SDL_LoadWAV_RW SDL_OpenAudioDevice SDL_PauseAudioDevice SDL_PollEvent
        SDL_QuitSubSystem SDL_RWFromConstMem SDL_RWclose SDL_RenderClear SDL_RenderCopyExF
        SDL_RenderCopyF SDL_RenderFillRect SDL_RenderFillRectF SDL_RenderPresent
        SDL_RenderReadPixels SDL_RenderSetClipRect SDL_SetHint SDL_SetRenderDrawBlendMode
        SDL_SetRenderDrawColor SDL_SetTextureAlphaMod SDL_SetTextureBlendMode
        SDL_SetTextureColorMod SDL_SetTextureScaleMode SDL_SetWindowFullscreen SDL_SetWindowIcon SDL_SetWindowSize
        SDL_UpdateTexture
        SDL_GetWindowSurface SDL_LockSurface SDL_UnlockSurface SDL_UpdateWindowSurface"""),
    ("sdl_ttf", "libSDL2_ttf-2.0.so.0", ["SDL2_ttf"], ["SDL_ttf.h"], """
        TTF_CloseFont TTF_FontAscent TTF_FontDescent TTF_FontFaceFamilyName TTF_GlyphIsProvided32
        TTF_Init TTF_OpenFontIndex TTF_Quit TTF_RenderUTF8_Blended TTF_SetFontDirection
        TTF_SetFontScriptName TTF_SetFontStyle TTF_SizeUTF8"""),
    ("sdl_image", "libSDL2_image-2.0.so.0", ["SDL2_image"], ["SDL_image.h"], """
        IMG_Init IMG_LoadJPG_RW IMG_LoadPNG_RW IMG_isJPG IMG_isPNG"""),
    ("rsvg", "librsvg-2.so.2", ["librsvg-2.0"], ["librsvg/rsvg.h"], """
        rsvg_handle_get_intrinsic_dimensions rsvg_handle_get_intrinsic_size_in_pixels
        rsvg_handle_new_from_file rsvg_handle_render_document"""),
    ("gobject", "libgobject-2.0.so.0", ["gobject-2.0"], ["glib-object.h"], "g_object_unref"),
    ("glib", "libglib-2.0.so.0", ["glib-2.0"], ["glib.h"], "g_error_free"),
    ("cairo", "libcairo.so.2", ["cairo"], ["cairo.h"], """
        cairo_create cairo_destroy cairo_image_surface_create cairo_image_surface_create_for_data
        cairo_image_surface_get_data
        cairo_image_surface_get_stride cairo_surface_destroy cairo_surface_flush"""),
    ("fribidi", "libfribidi.so.0", ["fribidi"], ["fribidi.h"], """
        fribidi_get_bidi_types fribidi_get_bracket_types fribidi_get_par_embedding_levels_ex
        fribidi_reorder_line"""),
    ("harfbuzz", "libharfbuzz.so.0", ["harfbuzz"], ["hb.h"], """
        hb_script_to_iso15924_tag hb_tag_to_string hb_unicode_funcs_get_default
        hb_unicode_general_category hb_unicode_script"""),
    ("curl", "libcurl.so.4", ["libcurl"], ["curl/curl.h"], """
        curl_easy_cleanup curl_easy_init curl_easy_perform curl_easy_strerror curl_free
        curl_global_init curl_multi_add_handle curl_multi_cleanup curl_multi_info_read
        curl_multi_init curl_multi_perform curl_multi_poll curl_multi_remove_handle
        curl_multi_wakeup curl_slist_append curl_slist_free_all curl_url curl_url_cleanup
        curl_url_get curl_url_set"""),
    # The digest, random identifiers and extra trust anchors; a headless run needs none of them.
    ("crypto", "libcrypto.so.3", ["libcrypto"],
     ["openssl/bio.h", "openssl/err.h", "openssl/evp.h", "openssl/pem.h", "openssl/rand.h",
      "openssl/x509.h"], """
        BIO_free BIO_new_mem_buf ERR_clear_error EVP_DigestFinal_ex EVP_DigestInit_ex
        EVP_DigestUpdate EVP_MD_CTX_free EVP_MD_CTX_new EVP_md5 PEM_read_bio_X509 RAND_bytes
        X509_STORE_add_cert X509_free"""),
    ("ssl", "libssl.so.3", ["libssl"], ["openssl/ssl.h"], "SSL_CTX_get_cert_store"),
]


def cflags(modules):
    return subprocess.run(["pkg-config", "--cflags"] + modules, check=True, capture_output=True,
                          text=True).stdout.split()


def arities(modules, headers, functions):
    """Parameter count of each function, from a probe compiled against the headers."""
    probe = "#include <cstdio>\n"
    probe += "".join(f"#include <{h}>\n" for h in headers)
    probe += "template <class R, class... A> int Arity(R (*)(A...)) { return sizeof...(A); }\n"
    probe += "int main() {\n"
    probe += "".join(f'  std::printf("%d\\n", Arity(&{f}));\n' for f in functions)
    probe += "}\n"
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "probe.cpp")
        program = os.path.join(folder, "probe")
        with open(source, "w") as out:
            out.write(probe)
        # Not linked against the library: the probe only takes the functions' addresses.
        subprocess.run(["g++", "-std=c++20", "-w", source, "-o", program,
                        "-Wl,--unresolved-symbols=ignore-all"] + cflags(modules), check=True)
        lines = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    return [int(n) for n in lines.split()]


def write(name, soname, headers, functions, counts):
    lines = [
        f"// Generated by scripts/make-lazy-libraries.py: the functions of {soname} that the",
        "// engine calls, opened on first use (see lazy_library.h). Do not edit by hand.",
    ]
    lines += [f"#include <{h}>" for h in headers]
    lines += ["", '#include "engine/lazy/lazy_library.h"', "",
              "// Attributes of the real declarations (nonnull, pure, ...) do not carry over to the",
              "// types taken from them; the forwarding functions need none.",
              '#pragma GCC diagnostic ignored "-Wignored-attributes"',
              '#pragma GCC diagnostic ignored "-Wdeprecated-declarations"', ""]
    lines += ["namespace engine::detail {",
              f"LazyLibrary& Lazy_{name}() {{",
              f'  static LazyLibrary library("{soname}");',
              "  return library;", "}",
              "}  // namespace engine::detail", "", 'extern "C" {', ""]
    for fn, count in zip(functions, counts):
        params = ", ".join(f"NL_LAZY_ARG({fn}, {i}) a{i}" for i in range(count))
        args = ", ".join(f"a{i}" for i in range(count))
        lines.append(f"NL_LAZY_RETURN({fn}) {fn}({params}) {{")
        lines.append(f"  NL_LAZY_REAL(engine::detail::Lazy_{name}(), {fn})({args});")
        lines.append("}")
        lines.append("")
    lines.append('}  // extern "C"')
    path = os.path.join(ROOT, "engine", "lazy", f"lazy_{name}.cpp")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    subprocess.run(["clang-format-14", "-i", path], check=True)


def main():
    for name, soname, modules, headers, names in LIBRARIES:
        functions = names.split()
        write(name, soname, headers, functions, arities(modules, headers, functions))
    return 0


if __name__ == "__main__":
    sys.exit(main())
