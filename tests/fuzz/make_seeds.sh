#!/usr/bin/env bash
# Regenerates the seed corpora and dictionaries of the fuzz targets from the golden cases and
# the sources (run from anywhere; the results are committed):
#   corpus/command_line/  the arguments of every golden case, NUL-separated; "/dev/stdin" and
#                         "/dev/null" become the file "in", whose contents (the case's standard
#                         input) follow a byte 0x01
#   command_line.dict     every option name the option code matches, in both signs
#   state_file.dict       every registered state name as it stands in a state file
# The expression and state-file seeds are kept by hand in corpus/expression and corpus/state_file.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

out="$here/corpus/command_line"
rm -rf "$out"
mkdir -p "$out"
for case_file in "$root"/tests/golden/*.case; do
  args=""
  stdin=""
  section=""
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "--- stdin") section=stdin; continue ;;
      "--- "*) section=other; continue ;;
    esac
    if [ -z "$section" ]; then
      case "$line" in args:*) args=${line#args:} ;; esac
    elif [ "$section" = stdin ]; then
      stdin+="$line"$'\n'
    fi
  done <"$case_file"
  eval "set -- $args"
  uses_file=0
  {
    first=1
    for arg in "$@"; do
      case "$arg" in /dev/stdin | /dev/null) arg=in; uses_file=1 ;; esac
      [ $first = 1 ] || printf '\0'
      printf '%s' "$arg"
      first=0
    done
    if [ $uses_file = 1 ] || [ -n "$stdin" ]; then printf '\001%s' "$stdin"; fi
  } >"$out/$(basename "$case_file" .case)"
done

{
  echo "# Option names of the command line."
  grep -oh '"[-+]\?[a-z_$%][a-z_0-9]*"' "$root"/Source/option_parser.cpp "$root"/Source/command_input.cpp |
    tr -d '"' | sed 's/^[-+]//' | sort -u | while read -r word; do
    printf '"-%s"\n"+%s"\n' "$word" "$word"
  done
  printf '"--"\n"-param_file"\n"-expr_file"\n"in"\n"\\x00"\n"\\x01"\n'
} >"$here/command_line.dict"

{
  echo "# State names as they stand in a state file: the length line, then the name line."
  grep -oh 'state_name = "[^"]*"\|register_[a-z]*_reader("[^"]*"' "$root"/Source/*.h "$root"/Source/*.cpp |
    sed 's/.*"\(.*\)"$/\1/' | sort -u | while IFS= read -r name; do
    escaped=$(printf '%s' "$name" | sed 's/\\/\\\\/g; s/"/\\"/g')
    printf '"%d\\x0a%s\\x0a"\n' "${#name}" "$escaped"
  done
} >"$here/state_file.dict"

# The differential target: every expression argument of the golden cases (no option, no path)
# plus the expression seeds, and a dictionary of the names and operators the grammar reads.
out="$here/corpus/differential"
rm -rf "$out"
mkdir -p "$out"
cp "$here"/corpus/expression/* "$out"/
for case_file in "$root"/tests/golden/*.case; do
  args=$(grep -m1 '^args:' "$case_file" | sed 's/^args://')
  eval "set -- $args"
  n=0
  for arg in "$@"; do
    case "$arg" in -* | +* | */* | '') continue ;; esac
    n=$((n + 1))
    printf '%s' "$arg" >"$out/$(basename "$case_file" .case)_$n"
  done
done
{
  echo "# Names and operators of the grammar, constants at the edges of the integer range."
  grep -oh '"[a-z_][a-z_0-9]*"' "$root"/Source/parse_*.cpp | sort -u
  grep -oh '"[-+*/%<>=!?~&|^@#:;.$]\{1,4\}"' "$root"/Source/parse_*.cpp | sort -u
  printf '"%s"\n' "(" ")" "{" "}" "[" "]" "," "d" "dz" "0" "1" "-1" "9223372036854775807" \
    "4611686018427387904" "-9223372036854775807"
} >"$here/differential.dict"
