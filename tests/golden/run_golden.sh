#!/usr/bin/env bash
# Runs every golden case (*.case) under the given directory against the built program.
# A case file holds header lines, then sections:
#   before: <arguments>  (optional, repeatable) a run made first in the same directory, its
#                  output and status ignored (for files that the case's run reads, such as a state file)
#   args: <arguments, quoted as in a shell>
#   status: <expected exit status>
#   --- stdin      (optional) text given on standard input
#   --- stdout     expected standard output, exactly
#   --- stderr     (optional) expected standard error, exactly; empty when left out
#   --- file NAME  (optional) expected contents of a file the run writes in its working directory
#   --- input NAME (optional) a file written into the working directory before the run (a
#                  command file the run reads)
#   A line of an expected standard output that begins with "?~ " matches an actual line by the
#   extended regular expression after that mark (whole line); use it only for lines holding the
#   run's date, time or timings.
#   sanitized: skip <reason>   (optional) left out when TAVREL_SANITIZED is set: AddressSanitizer
#                  stops a program on an allocation beyond memory instead of letting it fail normally
# Each case runs in a fresh empty directory.
# Optional third and fourth arguments SHARD COUNT run only every COUNT-th case from number SHARD
# (counting from 0), so that several runners can share the cases.
set -u
program=$1
dir=$2
shard=${3:-0}
shards=${4:-1}
# Line by line: equal lines, or "?~ " lines matched as patterns.
matches_by_pattern() {
  local -a expected actual
  mapfile -t expected <"$1"
  mapfile -t actual <"$2"
  [ ${#expected[@]} = ${#actual[@]} ] || return 1
  local i
  for ((i = 0; i < ${#expected[@]}; i++)); do
    if [[ ${expected[i]} == "?~ "* ]]; then
      [[ ${actual[i]} =~ ^${expected[i]#\?~ }$ ]] || return 1
    else
      [ "${expected[i]}" = "${actual[i]}" ] || return 1
    fi
  done
  return 0
}
failed=0
count=0
skipped=0
index=-1
for case_file in $(find "$dir" -name '*.case' | sort); do
  index=$((index + 1))
  [ $((index % shards)) = "$shard" ] || continue
  count=$((count + 1))
  work=$(mktemp -d)
  args=""
  status=0
  section=""
  : >"$work/.stdin"; : >"$work/.stdout"; : >"$work/.stderr"
  files=()
  befores=()
  skip=0
  while IFS= read -r line || [ -n "$line" ]; do
    case "$line" in
      "--- stdin") section="$work/.stdin"; continue ;;
      "--- stdout") section="$work/.stdout"; continue ;;
      "--- stderr") section="$work/.stderr"; continue ;;
      "--- file "*) name=${line#--- file }; files+=("$name"); section="$work/.file.$name"; : >"$section"; continue ;;
      "--- input "*) section="$work/${line#--- input }"; : >"$section"; continue ;;
    esac
    if [ -z "$section" ]; then
      case "$line" in
        before:*) befores+=("${line#before:}") ;;
        args:*) args=${line#args:} ;;
        status:*) status=${line#status:}; status=${status// /} ;;
        "sanitized: skip"*) [ -n "${TAVREL_SANITIZED:-}" ] && skip=1 ;;
      esac
    else
      printf '%s\n' "$line" >>"$section"
    fi
  done <"$case_file"
  if [ $skip = 1 ]; then
    skipped=$((skipped + 1))
    rm -rf "$work"
    continue
  fi
  (
    cd "$work" || exit 99
    for before in "${befores[@]}"; do
      eval "set -- $before"
      "$program" "$@" </dev/null >/dev/null 2>&1
    done
    eval "set -- $args"
    "$program" "$@" <.stdin >.actual_stdout 2>.actual_stderr
    echo $? >.actual_status
  )
  ok=1
  actual_status=$(cat "$work/.actual_status")
  [ "$actual_status" = "$status" ] || { echo "FAIL $case_file: exit status $actual_status, expected $status"; ok=0; }
  if grep -q '^?~ ' "$work/.stdout"; then
    matches_by_pattern "$work/.stdout" "$work/.actual_stdout" || { echo "FAIL $case_file: standard output differs"; diff -u "$work/.stdout" "$work/.actual_stdout"; ok=0; }
  else
    diff -u "$work/.stdout" "$work/.actual_stdout" >"$work/.diff" || { echo "FAIL $case_file: standard output differs"; cat "$work/.diff"; ok=0; }
  fi
  diff -u "$work/.stderr" "$work/.actual_stderr" >"$work/.diff" || { echo "FAIL $case_file: standard error differs"; cat "$work/.diff"; ok=0; }
  for name in "${files[@]}"; do
    diff -u "$work/.file.$name" "$work/$name" >"$work/.diff" 2>&1 || { echo "FAIL $case_file: file $name differs"; cat "$work/.diff"; ok=0; }
  done
  [ $ok = 1 ] || failed=$((failed + 1))
  rm -rf "$work"
done
echo "golden cases: $((count - skipped)) run, $failed failed, $skipped left out in this build"
[ $failed = 0 ]
