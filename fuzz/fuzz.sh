#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) into build/fuzz and runs them:
#   fuzz/fuzz.sh [TARGET|all] [SECONDS]     (./run fuzz calls this)
# WS_FUZZ_JOBS fuzzing processes per target (default 1), WS_JOBS parallel compiles;
# WS_FUZZ_BUILD=0 runs what is built (several runs at once must not configure one folder);
# WS_FUZZ_FLAGS adds libFuzzer flags (e.g. -entropic=0 for a slow target on a long run).
# Each run keeps its corpus in build/fuzz/corpus/TARGET, its log in build/fuzz/logs/TARGET.log
# and any failing input in build/fuzz/artifacts/TARGET/; a summary line per target goes to
# stdout and build/fuzz/summary.txt.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

readonly BUILD=build/fuzz
readonly DEFAULT_SECONDS=20
readonly TARGETS=(scene template controller clip material obj texture wav ogg replay cmdline store config
  adimage pushrequest pushreminder pushanswer layers)

target=${1:-all}
seconds=${2:-$DEFAULT_SECONDS}
workers=${WS_FUZZ_JOBS:-1}

usage() { echo "usage: ./run fuzz [all|$(IFS='|'; echo "${TARGETS[*]}")] [SECONDS]" >&2; exit 2; }
[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 ]] || usage
[[ $workers =~ ^[0-9]+$ && $workers -gt 0 ]] || usage
if [ "$target" != all ] && [[ ! " ${TARGETS[*]} " == *" $target "* ]]; then usage; fi

build() {
  # No build type: -O1 with debug lines, and asserts kept.
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -g" -DCMAKE_CXX_FLAGS="-O1 -g" \
    -DWS_FUZZ=ON -DWS_TESTS=OFF -DWS_BENCH=OFF >/dev/null
  cmake --build "$BUILD" -j "${WS_JOBS:-$(nproc)}" --target fuzz_all
  rm -rf "$BUILD/seeds-made"
  "$BUILD/fuzz/fuzz_seeds" "$BUILD/seeds-made/store"
}

# Links the seed files named in fuzz/seeds.txt into one folder for libFuzzer.
link_seeds() { # target dir
  local line globs f
  rm -rf "$2"
  mkdir -p "$2"
  line=$(grep "^$1:" fuzz/seeds.txt || true)
  globs=${line#*:}
  for f in $globs; do
    [ -f "$f" ] && ln -sf "$PWD/$f" "$2/$(echo "$f" | tr '/' '_')"
  done
}

dictionary() { # target
  case $1 in
    scene|template|controller|clip|material|pushrequest|pushanswer) echo fuzz/dicts/json.dict ;;
    obj|replay|cmdline|config) echo "fuzz/dicts/$1.dict" ;;
  esac
}

# The last status line holds the number of inputs run and the rate. With -fork the parent's
# lines ("#N: cov: ...") count every process's inputs, and a failing process's own log (its
# "#N" lines) is printed after them, so the parent's last line is the one; its exec/s is one
# job's, so the rate is the total over the time.
summarise() { # target log status elapsed-seconds
  local last runs rate
  if [ "$workers" -gt 1 ]; then
    last=$(grep -E '^#[0-9]+: ' "$2" | tail -n 1 || true)
  else
    last=$(grep -E '^#[0-9]+' "$2" | tail -n 1 || true)
  fi
  runs=$(echo "$last" | sed -E 's/^#([0-9]+).*/\1/')
  rate=$(echo "$last" | sed -nE 's/.*exec\/s:? ([0-9]+).*/\1/p')
  [ "$workers" -gt 1 ] && [ -n "$runs" ] && [ "$4" -gt 0 ] && rate=$((runs / $4))
  local verdict="no failure"
  [ "$3" -ne 0 ] && verdict="FAILED (exit $3): see $2 and $BUILD/artifacts/$1/"
  echo "fuzz $1: ${runs:-0} inputs in $4 s, ${rate:-?} exec/s, $workers process(es): $verdict" \
    | tee -a "$BUILD/summary.txt"
}

run_target() { # target
  local name=$1
  local corpus=$BUILD/corpus/$name seeds=$BUILD/seeds/$name artifacts=$BUILD/artifacts/$name/
  local log=$BUILD/logs/$name.log dict regressions=fuzz/regressions/$name
  mkdir -p "$corpus" "$artifacts" "$BUILD/logs" "$regressions"
  link_seeds "$name" "$seeds"
  local args=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024
              -artifact_prefix="$artifacts" -print_final_stats=1)
  dict=$(dictionary "$name")
  [ -n "$dict" ] && args+=(-dict="$dict")
  [ "$workers" -gt 1 ] && args+=(-fork="$workers")
  local extra
  read -r -a extra <<<"${WS_FUZZ_FLAGS:-}"
  args+=("${extra[@]}")
  local status=0 started=$SECONDS
  "$BUILD/fuzz/fuzz_$name" "${args[@]}" "$corpus" "$seeds" "$regressions" >"$log" 2>&1 || status=$?
  summarise "$name" "$log" "$status" $((SECONDS - started))
  return "$status"
}

[ "${WS_FUZZ_BUILD:-1}" = 0 ] || build
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=0
if [ "$target" = all ]; then
  for t in "${TARGETS[@]}"; do run_target "$t" || failed=1; done
else
  run_target "$target" || failed=1
fi
exit "$failed"
