#!/usr/bin/env bash
# Installs the release build (build/release, already built) into a temporary
# prefix, checks what the prefix holds, builds examples/embed against it with
# nothing but find_package, runs it on the project's example ODX and checks
# what it prints, and that docs/embedding.md shows the example as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0
fail() {
    echo "check-embed: $*" >&2
    failed=1
}

# The guide shows the example's two files whole: the first cpp and cmake
# listings after its heading "## A minimal host program".
listing() {
    awk -v lang="$1" '/^## A minimal host program/ { on = 1 }
        on && inside && /^```$/ { exit }
        inside { print }
        on && $0 == "```" lang { inside = 1 }' docs/embedding.md
}
cmp -s <(listing cpp) examples/embed/main.cpp || fail "docs/embedding.md does not show examples/embed/main.cpp"
cmp -s <(listing cmake) examples/embed/CMakeLists.txt ||
    fail "docs/embedding.md does not show examples/embed/CMakeLists.txt"

cmake --install build/release --prefix "$prefix" >/dev/null
for dir in lib include/odxsmidgets lib/cmake/OdxSmidgets; do
    [[ -d $prefix/$dir ]] || fail "the install has no $dir/"
done
# Nothing installed may point back into the build or the source tree.
if grep -rqF "$PWD" "$prefix/lib/cmake"; then
    fail "the installed package names $PWD"
fi
# Every shared object carries a versioned SONAME and finds the others beside
# itself.
for so in "$prefix"/lib/lib*.so; do
    name=$(basename "$so")
    dynamic=$(readelf -d "$so")
    grep -Eq "\(SONAME\) +Library soname: \[${name//./\\.}\.[0-9]+\]" <<<"$dynamic" ||
        fail "$name has no versioned SONAME"
    grep -Fq '(RUNPATH)            Library runpath: [$ORIGIN]' <<<"$dynamic" ||
        fail "$name has no RUNPATH \$ORIGIN"
done

cmake -S examples/embed -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/build"
if ! ldd "$work/build/odx-embed" | grep -Fq "$prefix/lib/libodxsmidgets.so."; then
    fail "odx-embed does not load the installed libodxsmidgets"
fi
"$work/build/odx-embed" examples/window-lifter.odx-d WindowLifter DOP_Position DTCDOP_WindowLifter \
    >"$work/output"
expected=(
    "loaded 1 document(s), 0 warning(s)"
    "Import DOP_Position: state 1, data type Position (Linear)"
    "ImportDtcDop DTCDOP_WindowLifter: 3 trouble code(s)"
    "log 3: ZAZ Adido: Starting import of smidgets ..."
    "log 1: ZAZ Adido: DOP-BASE with SHORT-NAME='Speed': Setting lower limit value (=infinite) to minimum"
    "log 3: ZAZ Adido: Starting import of smidgets ... done"
    "ImportOdx: 28 data type(s), 4 unit(s), 1 trouble-code collection(s)"
)
for line in "${expected[@]}"; do
    grep -Fxq "$line" "$work/output" || fail "odx-embed did not print: $line"
done
if [[ $failed -ne 0 ]]; then
    echo "check-embed: odx-embed printed:" >&2
    cat "$work/output" >&2
    exit 1
fi
echo "check-embed: the installed package builds and runs examples/embed"
