# The checks of the install tests: check "what" COMMAND... counts a pass when the
# command succeeds and prints "FAIL: what" when it does not; finish prints the
# counts and fails when any check failed. Sourced by the test scripts.
passes=0
failures=0
check() {
    local what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}
finish() {
    echo "$passes passed, $failures failed"
    ((failures == 0))
}
