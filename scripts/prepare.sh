# Shared by ./run and ./test: installs what is missing, builds, and generates content.
# Everything here talks on standard error, since standard output belongs to the program.

install_packages() {
  local wanted missing sudo=()
  wanted=$(grep -v '^\s*\(#\|$\)' packages.txt | sort)
  if ! command -v dpkg-query >/dev/null; then
    command -v clang++-19 >/dev/null && return
    echo "This is not Debian. Install the equivalents of:" $wanted >&2
    exit 1
  fi
  missing=$(comm -23 <(echo "$wanted") \
    <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null | sed -n 's/^installed //p' | sort -u))
  [ -z "$missing" ] && return
  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || { echo "Ask an administrator to install:" $missing >&2; exit 1; }
    sudo=(sudo)
  fi
  echo "Installing:" $missing >&2
  { "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing; } >&2 ||
    { echo "Could not install:" $missing >&2; exit 1; }
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >&2
  ninja -C "build/$preset" "$@" >&2
}

generate_content() {
  /usr/bin/python3 demo/content/generate.py build/content >&2
}
