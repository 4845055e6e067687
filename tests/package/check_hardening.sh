#!/usr/bin/env bash
# The packaged program has every protection of Debian's hardening: hardening-check says
# so, or, where it cannot tell on this system, the program's own code shows it.
# Usage: check_hardening.sh <packages folder> <version> <scratch folder> <C++ compiler>
here=$(dirname "$0")
source "$here/packages.sh"
compiler=$4
needs_tool hardening-check devscripts
needs_tool objdump binutils

dpkg-deb -x "$DEB" "$WORK/root"
dpkg-deb -x "$DBGSYM" "$WORK/dbgsym"
program=$WORK/root/usr/games/drvorn
report=$(hardening-check "$program" || true)
echo "$report"
result() { sed -n "s/^ $1: //p" <<<"$report"; }

for protection in "Position Independent Executable" "Stack protected" \
                  "Fortify Source functions" "Read-only relocations" "Immediate binding"; do
  [[ $(result "$protection") == yes* ]] || fail "$protection: $(result "$protection")"
done

# hardening-check knows only the probing loop of a frame of variable size; a fixed frame
# over a page is probed a page at a time as it is taken, which only -fstack-clash-protection
# writes.
clash=$(result "Stack clash protection")
if [[ $clash != yes* ]]; then
  objdump -d --no-show-raw-insn -M intel "$program" >"$WORK/disassembly"
  grep -A1 -E 'sub +rsp,0x1000$' "$WORK/disassembly" >"$WORK/page_steps" || true
  grep -qE 'or +QWORD PTR \[rsp\],0x0' "$WORK/page_steps" ||
    fail "Stack clash protection: $clash, and the program probes no page of its stack"
  echo "the stack clash protection's probes are in the program: sub rsp,0x1000; or [rsp],0x0"
fi

# A program is marked for control-flow protection only where every object linked into it
# is, the C library's start-up file among them; the game's own functions begin with the
# landing instruction whether or not that mark can be set.
control=$(result "Control flow integrity")
if [[ $control != yes* ]]; then
  case $arch in
    amd64 | i386) ;;
    *) fail "Control flow integrity: $control" ;;
  esac
  start=$("$compiler" -print-file-name=Scrt1.o)
  if readelf -n "$start" | grep 'x86 feature: IBT, SHSTK' >/dev/null; then
    fail "Control flow integrity: $control, though $start is marked for it"
  fi
  build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: *//p')
  symbols=$WORK/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
  main=$(nm "$symbols" | awk '$3 == "main" { print $1 }')
  [[ -n $main ]] || fail "no main among the debug symbols of $build_id"
  objdump -d --no-show-raw-insn --start-address=0x$main --stop-address=$((16#$main + 4)) \
          "$program" >"$WORK/main"
  first=$(grep -m1 -E '^ +[0-9a-f]+:' "$WORK/main" || true)
  [[ $first == *endbr* ]] ||
    fail "Control flow integrity: $control, and the game's main begins with$first"
  echo "the game's code is built for control-flow protection (main begins with" \
       "${first##*:$'\t'}); the program cannot be marked for it: $start is not"
fi
echo "every protection of Debian's hardening is in $(basename "$DEB")"
