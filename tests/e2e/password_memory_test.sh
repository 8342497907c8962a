#!/usr/bin/env bash
# What a typed password leaves in memory: keldoran-sim's host and module,
# after a wrong and then the right password at the unlock prompt (the run
# stays after the module has ended), and in the change-password dialog
# (a wrong old password, then the right one and a new one; the configure
# dialog stays open), are dumped through gdb and searched.
#
# "Any form" here: each typed password as typed, upper-cased (EncodePassword
# upper-cases in place) and lower-cased (case-blind comparisons), and every
# run of four or more of its characters in those forms (what a field held
# while it was typed, or a copy whose first bytes were reused); and the
# encoded form of the wrong password. The encoded form of a password that is
# the stored one is the profile's own and may be wherever the profile's text
# went; it must be found, which shows that the dump holds what the process
# keeps. The script types one character a line, so that its own text (the
# test's input, not a copy the host made) holds no two of them together.
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"

PROTECT=${KELDORAN_E2E_PROTECT_SAVER:?is the helper that sets a password}
HOLD=${KELDORAN_E2E_HOLD_AFTER_RUN:?is keldoran-sim that stays after the run}
SIM=${KELDORAN_E2E_SIM:?is keldoran-sim}
FIND="python3 $(dirname "$0")/helpers/find_in_memory.py"
e2e_require gdb python3

WRONG=Vq9jP7mbx
RIGHT=Kx4wH2rzq
NEW=N3wQ8tzxj

work=$(mktemp -d)
held=
cleanup() {
  if [ -n "$held" ]; then
    kill "$held" 2>/dev/null || true
    wait "$held" 2>/dev/null || true
  fi
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept: $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

# The stored form of a password, as the change-password dialog writes it.
stored_form() {
  local scratch="$work/scratch-$1"
  mkdir -p "$scratch"
  "$PROTECT" "$scratch" "$1"
  sed -n 's/^Password=//p' "$scratch/control.ini"
}

# never: each form of each typed password; found: the stored form.
write_needles() {
  local file=$1 stored=$2 password form at
  shift 2
  : >"$file"
  for password in "$@"; do
    for form in "$password" "${password^^}" "${password,,}"; do
      # Every longer run holds one of these.
      for ((at = 0; at + 4 <= ${#form}; at++)); do
        printf 'never\t%s of %s\t%s\n' "${form:at:4}" "$password" "$(hex "${form:at:4}")" >>"$file"
      done
    done
  done
  printf 'found\tthe stored form\t%s\n' "$(hex "$stored")" >>"$file"
}

# Script lines typing TEXT at TIME, one character each.
type_lines() {
  local time=$1 text=$2 i
  for ((i = 0; i < ${#text}; i++)); do echo "$time type ${text:i:1}"; done
}

search() {
  local name=$1 pid=$2 needles=$3 status=0
  $FIND "$pid" "$work/$name.dump" "$needles" >"$work/$name.found" || status=$?
  rm -f "$work/$name.dump"
  if [ "$status" -eq 77 ]; then
    echo "SKIPPED: $(cat "$work/$name.found") (ptrace restricted?)" >&2
    exit 77
  fi
  [ "$status" -eq 0 ] || e2e_fail "$name: $(cat "$work/$name.found")"
  echo "$name: $(tail -n1 "$work/$name.found"), no typed password"
}

unlock_prompt() {
  local profile="$work/unlock"
  mkdir -p "$profile"
  "$PROTECT" "$profile" "$RIGHT"
  cat >"$work/unlock.script" <<SCRIPT
1000 type ${WRONG:0:1}
$(type_lines 1500 "${WRONG:1}")
1600 key RETURN
2000 key RETURN
2500 type ${RIGHT:0:1}
$(type_lines 3000 "${RIGHT:1}")
3100 key RETURN
SCRIPT
  "$HOLD" --profile-dir "$profile" --clock 1000000 --trace "$work/unlock.trace" \
    --script "$work/unlock.script" -- /s >"$work/unlock.out" 2>"$work/unlock.err" &
  held=$!
  e2e_wait_for 20 grep -q '^ended' "$work/unlock.out" || e2e_fail "the unlock run did not end"
  grep -q '^ended 0$' "$work/unlock.out" || e2e_fail "the unlock run: $(cat "$work/unlock.out" "$work/unlock.err")"
  write_needles "$work/unlock.needles" "$(stored_form "$RIGHT")" "$WRONG" "$RIGHT"
  printf 'never\tthe wrong password encoded\t%s\n' "$(hex "$(stored_form "$WRONG")")" >>"$work/unlock.needles"
  search unlock "$held" "$work/unlock.needles"
  kill "$held"
  wait "$held" 2>/dev/null || true
  held=
}

change_password() {
  local profile="$work/change"
  mkdir -p "$profile"
  "$PROTECT" "$profile" "$RIGHT"
  local new_form
  new_form=$(stored_form "$NEW")
  cat >"$work/change.script" <<SCRIPT
300 key ALT+S
$(type_lines 800 "$WRONG")
900 key RETURN
1300 key RETURN
$(type_lines 1600 "$RIGHT")
1700 key TAB
$(type_lines 1750 "$NEW")
1850 key TAB
$(type_lines 1900 "$NEW")
2000 key RETURN
SCRIPT
  # On the real clock, so that it is still in the configure dialog when
  # looked at.
  "$SIM" --realtime --duration 30000 --profile-dir "$profile" --clock 1000000 \
    --script "$work/change.script" -- /c >"$work/change.out" 2>"$work/change.err" &
  held=$!
  new_written() { grep -qF "Password=$new_form" "$profile/control.ini"; }
  e2e_wait_for 20 new_written || e2e_fail "the new password was not written: $(cat "$profile/control.ini" "$work/change.err")"
  e2e_saver_pid_running "$held" || e2e_fail "keldoran-sim ended: $(cat "$work/change.err")"
  write_needles "$work/change.needles" "$new_form" "$WRONG" "$RIGHT" "$NEW"
  printf 'never\tthe wrong old password encoded\t%s\n' "$(hex "$(stored_form "$WRONG")")" >>"$work/change.needles"
  search change "$held" "$work/change.needles"
}

e2e_saver_pid_running() { kill -0 "$1" 2>/dev/null; }

unlock_prompt
change_password
echo PASS
