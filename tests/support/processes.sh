# Waits on processes for the test scripts, instead of fixed sleeps. Sourced, not run.

# Whether process $1 still runs: a child that has ended but is not yet reaped still answers
# kill -0, so its state is looked at.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -n "$state" ] && [[ $state != Z* ]]
}

# Waits up to $2 whole seconds (10 when not given) for process $1 to end, looking every 0.05 s.
# Status 1 when it still runs then.
wait_until_ended() {
  local tries=$((${2:-10} * 20))
  while running "$1"; do
    ((tries-- > 0)) || return 1
    sleep 0.05
  done
}
