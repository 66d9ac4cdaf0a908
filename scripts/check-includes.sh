#!/usr/bin/env bash
# Checks the #include lines of platform/, engine/ and every module of cmake/modules.txt against
# the declared layering (docs/architecture.md, "Layers and modules"):
#   - platform/ includes only platform/;
#   - engine/ includes platform/ and engine/, nothing of the framework or the game;
#   - a module includes platform/, itself and the modules its line names, never engine/ (and
#     uses no engine::detail helper).
# Prints one line per breach and exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."
graph=cmake/modules.txt

modules=$(sed -n 's/^\([a-z_/]*\):.*/\1/p' "$graph")
folders=(platform engine)
for m in $modules; do
  if [[ -d $m ]]; then folders+=("$m"); fi
done

sources() { find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \); }

status=0
breaches=$(sources | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' /dev/null |
  awk -v graph="$graph" '
    BEGIN {
      while ((getline line < graph) > 0) {
        if (line !~ /^[a-z_\/]+:/) continue
        name = line; sub(/:.*/, "", name)
        deps = line; sub(/^[a-z_\/]+:[ \t]*/, "", deps)
        module[name] = 1
        allowed[name, name] = 1; allowed[name, "platform"] = 1
        named[name] = deps == "" ? "nothing" : deps
        n = split(deps, list, /[ \t]+/)
        for (i = 1; i <= n; ++i) allowed[name, list[i]] = 1
      }
      project["platform"] = project["engine"] = project["app"] = project["tests"] = 1
      project["bench"] = project["fuzz"] = project["tools"] = 1
      for (m in module) project[m] = 1
      allowed["platform", "platform"] = 1
      allowed["engine", "engine"] = 1; allowed["engine", "platform"] = 1
      named["platform"] = "platform/ only"
      named["engine"] = "platform/ and engine/ only"
    }
    # The module a path belongs to: the longest declared folder it lies in (a module may sit
    # inside the folder of another), else its top folder.
    function owner(path,    best, m) {
      best = path; sub(/\/.*/, "", best)
      for (m in module)
        if (index(path, m "/") == 1 && length(m) > length(best)) best = m
      return best
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
      header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      if (header !~ /\//) next                # a header beside the file
      top = header; sub(/\/.*/, "", top)
      if (!(top in project)) next             # not one of ours
      to = owner(header); from = owner(file)
      if ((from, to) in allowed) next
      if (from in module)
        printf "%s:%s: %s includes %s, but %s builds on %s (%s)\n", file, lineno, from, header,
               from, named[from], graph
      else
        printf "%s:%s: %s includes %s; %s includes %s\n", file, lineno, from, header, from,
               named[from]
    }')
if [[ -n $breaches ]]; then
  echo "$breaches"
  status=1
fi

# Engine internals stay inside the engine.
module_folders=("${folders[@]:2}")
if ((${#module_folders[@]})); then
  internals=$(find "${module_folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 grep -nE 'engine::detail' /dev/null || true)
  if [[ -n $internals ]]; then
    echo "$internals" | sed 's/$/  <- engine::detail is the engine'"'"'s own; use platform\/ API/'
    status=1
  fi
fi

if ((status)); then
  echo "include check failed: fix the includes or, if the design changed, $graph"
else
  echo "includes follow $graph"
fi
exit $status
