#!/usr/bin/env bash
# usage: check.sh BUILD_FOLDER COMPILER
# Installs the module from the build folder into a scratch prefix and builds hosts against that alone: the example once
# with its CMake package and the tree's compiler and once with pkg-config and g++, and the README's example, as it
# stands there, with pkg-config and g++. Each plays a lesson of the stand-in, headless, to its hand-back.
set -euo pipefail
build=$1 compiler=$2
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server"; rm -rf "$work"' EXIT

# Runs a step with its output kept, and shows that output when the step fails.
step() {
  "$@" >"$work/step-log" 2>&1 || { echo "failed: $*" && tail -40 "$work/step-log" && exit 1; }
}

step cmake --install "$build" --prefix "$work/prefix"
step cmake -S "$here" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" --log-level=WARNING
step cmake --build "$work/example"

# The README's example names what its host has: the service, the data folder, the start message and the hand-back.
awk '/^## Embedding/ { inside = 1 } inside && /^```cpp/ { code = 1; next } code && /^```/ { exit } code' \
  "$here/../README.md" >"$work/readme-example"
[ -s "$work/readme-example" ] || { echo "the README's Embedding has no C++ example"; exit 1; }
{
  printf '%s\n' '#include <tumbo/tumbo.h>' '#include <iostream>' '#include <iterator>' \
    'int main(int, char** argv) {' '  const std::string service = argv[1];' \
    '  const std::filesystem::path dataFolder = argv[2];' \
    '  const std::string startMessage{std::istreambuf_iterator<char>(std::cin), {}};' '  std::string handBack;' '  {'
  cat "$work/readme-example"
  printf '%s\n' '  }' '  std::cout << handBack << "\n";' '}'
} >"$work/readme-example.cpp"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
embedder=$(command -v g++ || echo "$compiler")
for source in "$here/host.cpp" "$work/readme-example.cpp"; do
  name=$(basename "$source" .cpp)
  step "$embedder" -std=c++20 -Wall -Wextra -pedantic -Werror \
    -DTUMBO_PACKAGED_DIR="\"$(pkg-config --variable=packageddir tumbo)\"" "$source" -o "$work/pkg-config-$name" \
    $(pkg-config --cflags --libs tumbo)
done

"$build/bin/tumbo-server" >"$work/address" 2>"$work/server-log" &
server=$!
for _ in $(seq 100); do [ -s "$work/address" ] && break; sleep 0.1; done
"$build/bin/tumbo-server" --message video-small >"$work/start.json"
# The lesson takes a few seconds headless; one that ends in a dialog would wait there for ever.
for example in example/tumbo-example pkg-config-host pkg-config-readme-example; do
  status=0
  timeout 60 "$work/$example" "$(head -1 "$work/address")" "$work/data-${example##*/}" <"$work/start.json" \
    >"$work/hand-back" 2>"$work/log" || status=$?
  if [ "$status" != 0 ] || ! grep -q '"info":"next"' "$work/hand-back"; then
    echo "$example ended with status $status and handed back: $(cat "$work/hand-back")"
    tail -20 "$work/log"
    exit 1
  fi
  echo "$example handed back a finished lesson"
done
