#!/usr/bin/env bash
# usage: check.sh BUILD_FOLDER COMPILER
# Installs the module from the build folder into a scratch prefix and builds the example against that alone, once with
# its CMake package and the tree's compiler, and once with pkg-config and g++; each plays a lesson of the
# stand-in to its hand-back.
set -euo pipefail
build=$1 compiler=$2
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server"; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$here" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" --log-level=WARNING >/dev/null
cmake --build "$work/example" >/dev/null
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
embedder=$(command -v g++ || echo "$compiler")
"$embedder" -std=c++20 -Wall -Wextra -pedantic -Werror -DTUMBO_PACKAGED_DIR="\"$(pkg-config --variable=packageddir tumbo)\"" \
  "$here/host.cpp" -o "$work/pkg-config-example" $(pkg-config --cflags --libs tumbo)

"$build/bin/tumbo-server" >"$work/address" 2>"$work/server-log" &
server=$!
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.1; done
"$build/bin/tumbo-server" --message video-small >"$work/start.json"
for example in example/tumbo-example pkg-config-example; do
  "$work/$example" "$(head -1 "$work/address")" "$work/data-${example##*/}" <"$work/start.json" >"$work/hand-back" 2>/dev/null
  grep -q '"info":"next"' "$work/hand-back" || { echo "$example handed back: $(cat "$work/hand-back")"; exit 1; }
  echo "$example handed back a finished lesson"
done
