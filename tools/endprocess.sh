# Sourced by the scripts that start servers of the tests' own.
# end_process PID: asks the process to end, waits up to five seconds, then
# ends it outright.
end_process() {
  local pid=$1
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}
