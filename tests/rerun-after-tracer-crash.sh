#!/usr/bin/env bash
# Runs one test under the sanitizer build. LeakSanitizer's tracer can crash in the leak check at
# process exit on a heavily loaded machine ("Tracer caught signal 11"), after the test itself
# passed: a fault of the checker, not of the test. Only then is the test run once more; any
# other failure stands.
case " $* " in *" --gtest_list_tests "*) exec "$@" ;; esac
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$out" &&
   grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
   grep -q "^\[  PASSED  \]" "$out" && ! grep -q "^\[  FAILED  \]" "$out"; then
  echo "the leak checker's tracer crashed after the test passed: running it once more"
  "$@"
  status=$?
fi
exit "$status"
