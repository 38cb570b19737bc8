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

# Whether a file or folder of the checkout, the build folders aside, changed after `stamp` was made.
changed_since() {
  local stamp=$1
  shift
  [ ! -f "$stamp" ] || [ -n "$(find "$@" -path ./build -prune -o -path ./.git -prune -o -newer "$stamp" -print -quit)" ]
}

# build PRESET [TARGET...]
# When nothing has changed since these targets were last built, ninja is not asked.
build() {
  local preset=$1
  shift
  local folder="build/$preset" targets="" word stamp
  # Options such as -j6 change how ninja builds, not what.
  for word in "$@"; do [[ $word == -* ]] || targets+="${targets:+-}$word"; done
  local done="$folder/.built-$targets"
  # A build of everything serves any targets too.
  for stamp in "$done" "$folder/.built-"; do
    if [ -f "$folder/build.ninja" ] && ! changed_since "$stamp" .; then return; fi
  done
  [ -f "$folder/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >&2
  # Stamped with the time the build began, so that an edit made meanwhile is seen next time.
  touch "$folder/.building-$$"
  ninja -C "$folder" "$@" >&2 || return
  mv "$folder/.building-$$" "$done"
}

generate_content() {
  local done=build/content/.generated
  if ! changed_since "$done" demo/content; then return; fi
  mkdir -p build/content
  touch "build/content/.generating-$$"
  /usr/bin/python3 demo/content/generate.py build/content >&2 || return
  mv "build/content/.generating-$$" "$done"
}
