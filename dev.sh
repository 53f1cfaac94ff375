#!/usr/bin/env bash
# ./dev.sh run   — install what is missing, build, start the application.
# ./dev.sh test  — the same set-up, then every test; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-10}

as_root() {  # runs a command as root: directly when we are, else through sudo
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  else
    sudo "$@"
  fi
}

ensure_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done < scripts/debian-packages.txt
  if ((${#missing[@]})); then
    echo "dev.sh: installing ${missing[*]}"
    as_root apt-get update -qq
    # Through env: sudo drops the caller's environment.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  # Case mapping must not follow the process locale; the tests prove it under Turkish.
  if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf-\?8$'; then
    as_root localedef -i tr_TR -f UTF-8 tr_TR.UTF-8
  fi
}

configure_and_build() {  # <dir> [cmake args...] [-- build target]
  local dir=$1
  shift
  local args=() target=()
  while (($#)); do
    if [[ $1 == -- ]]; then
      target=(--target "$2")
      break
    fi
    args+=("$1")
    shift
  done
  # Explicit returns: errexit is off where a caller tests the result.
  # CMake's progress lines go to <dir>/configure.log; its warnings and
  # errors (on stderr) stay on the terminal.
  mkdir -p "$dir"
  if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${args[@]}" > "$dir/configure.log"; then
    echo "dev.sh: configuring $dir failed; its output is in $dir/configure.log"
    return 1
  fi
  cmake --build "$dir" -j "$JOBS" "${target[@]}" || return 1
}

UI=apps/desktop/ui

build_ui() {  # the front end that the shell embeds, from apps/desktop/ui/dist
  if [[ ${1:-} == fresh || ! -d $UI/node_modules ]]; then
    (cd "$UI" && npm ci --no-audit --no-fund --loglevel=error) || return 1
  fi
  (cd "$UI" && npm run --silent build) || return 1
}

test_ui() {  # unit tests, then the browser tests against the development server
  local devserver sign
  devserver=$(find -H build -name zandrelo-devserver -type f -perm -u+x -print -quit)
  sign=$(find -H build -name zandrelo-sign -type f -perm -u+x -print -quit)
  (cd "$UI" && npx vitest run) || return 1
  if [[ -z $devserver || -z $sign ]]; then
    echo "dev.sh: zandrelo-devserver or zandrelo-sign was not built: no browser tests"
    return 1
  fi
  (cd "$UI" && ZANDRELO_DEVSERVER=$(realpath "../../../$devserver") ZANDRELO_SIGN=$(realpath "../../../$sign") \
    npx vitest run --config vitest.browser.config.ts) || return 1
}

run_fuzzers() {  # the fuzz targets of the sanitizer tree, each for a bounded time
  local status=0
  local fuzzers=(build-asan/fuzz/fuzz_*)
  if [[ ! -x "${fuzzers[0]}" ]]; then
    echo "dev.sh: no fuzz target was built"
    return 1
  fi
  for fuzzer in "${fuzzers[@]}"; do
    [[ -x "$fuzzer" ]] || continue
    local name corpus
    local -a seeds=()
    name=$(basename "$fuzzer")
    corpus="build-asan/corpus/$name"
    mkdir -p "$corpus"
    # A target without a seed folder starts from its (maybe empty) corpus.
    [[ -d fuzz/seeds/${name#fuzz_} ]] && seeds=("fuzz/seeds/${name#fuzz_}")
    echo "dev.sh: fuzzing $name for ${FUZZ_SECONDS}s"
    # -timeout: one input that runs for long is a failure found, and must not
    # hold the run for libFuzzer's default of 20 minutes. A failing input is
    # kept beside the log, not in the checkout's root.
    if ! "$fuzzer" -max_total_time="$FUZZ_SECONDS" -timeout=25 -max_len=4096 -print_final_stats=0 \
         -artifact_prefix="build-asan/$name-" "$corpus" "${seeds[@]}" \
         > "build-asan/$name.log" 2>&1; then
      tail -n 40 "build-asan/$name.log"
      echo "dev.sh: $name found a failure"
      status=1
    fi
  done
  return $status
}

cmd=${1:-}
case "$cmd" in
  run)
    ensure_packages
    build_ui || exit 1
    configure_and_build build
    # The window; its resources (the name-recognition archive, the
    # dictionaries) are those of the build tree, build/resources.
    exec build/apps/desktop/app/zandrelo
    ;;
  test)
    ensure_packages
    failed=0
    build_ui fresh || exit 1
    configure_and_build build -DZANDRELO_WERROR=ON || exit 1
    # One clang tree: every C++ test again under ASan and UBSan, and the
    # libFuzzer targets (clang must build the same code as g++).
    configure_and_build build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZANDRELO_WERROR=ON \
      -DZANDRELO_SANITIZE=ON -DZANDRELO_FUZZ=ON || exit 1
    echo "dev.sh: tests under AddressSanitizer and UBSan (clang)"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan -j "$JOBS" --output-on-failure > build-asan/ctest.log 2>&1 \
      || { tail -n 60 build-asan/ctest.log; failed=1; }
    grep -E 'tests passed|tests failed' build-asan/ctest.log | sed 's/^/dev.sh: sanitizers: /' || true
    run_fuzzers || failed=1
    echo "dev.sh: front-end tests"
    test_ui || failed=1
    ctest --test-dir build -j "$JOBS" --output-on-failure || failed=1
    exit $failed
    ;;
  *)
    echo "usage: ./dev.sh run | ./dev.sh test" >&2
    exit 2
    ;;
esac
