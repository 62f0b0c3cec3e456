#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/run.sh in a copy of the checkout with stand-ins for cmake, the package check and the program:
# the program starts in a copy of the samples inside the build folder, nothing is written into data/samples,
# and a second start skips the package check and CMake's configure.
set -euo pipefail
source_root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/checkout"
mkdir -p "$root/scripts" "$root/data/samples/sounds" "$work/bin"
cp "$source_root/scripts/run.sh" "$root/scripts/"
cat > "$root/scripts/install-deps.sh" <<STUB
echo deps >> "$work/log"
STUB
printf 'route' > "$root/data/samples/12.hy3"
printf 'chime' > "$root/data/samples/sounds/key.wav"
cat > "$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "cmake \$*" >> "$work/log"
if [ "\$1" = --preset ]; then
  mkdir -p "$root/build/src/app"
  touch "$root/build/CMakeCache.txt" "$root/build/build.ninja"
  printf '#!/usr/bin/env bash\necho "\$PWD" > "$work/started-in"\ntouch made-here.hy3\n' > "$root/build/src/app/Zir4"
  chmod +x "$root/build/src/app/Zir4"
fi
STUB
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH"
snapshot() { (cd "$root/data" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s.%N); }
before="$(snapshot)"
fail() { echo "FAIL: $*"; cat "$work/log"; exit 1; }

bash "$root/scripts/run.sh"
[ "$(cat "$work/started-in")" = "$root/build/samples" ] || fail "started in $(cat "$work/started-in")"
[ -f "$root/build/samples/12.hy3" ] && [ -f "$root/build/samples/sounds/key.wav" ] || fail "samples not copied"
grep -q '^deps$' "$work/log" || fail "first start skipped the package check"
grep -q '^cmake --preset default$' "$work/log" || fail "first start skipped the configure"

: > "$work/log"
bash "$root/scripts/run.sh"
! grep -q '^deps$' "$work/log" || fail "second start ran the package check"
! grep -q '^cmake --preset' "$work/log" || fail "second start configured again"
grep -q '^cmake --build' "$work/log" || fail "second start did not build"
[ -f "$root/build/samples/made-here.hy3" ] || fail "a file made in the copy was lost"

[ "$(snapshot)" = "$before" ] || fail "data/samples changed"
echo "run.sh: started in build/samples, checkout untouched, second start without package check or configure"
