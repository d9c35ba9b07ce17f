# An X server of its own (Xvfb) with openbox on it, for the window tests: sourced,
# it leaves DISPLAY set, a scratch folder in $scratch, and the processes it started
# (and any the test adds to pids) ended when the test ends.
scratch=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# Polls until the command succeeds; a slow machine only waits longer.
wait_for() {
  local tries=600
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || { echo "gave up waiting for: $*" >&2; return 1; }
    sleep 0.1
  done
}

# Xvfb picks a display no other server holds and names it on a file of ours, so two
# servers started at once never race for one number.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for test -s "$scratch/display"
export DISPLAY=":$(head -n 1 "$scratch/display")"
wait_for xwininfo -root

# openbox has taken the screen once it names itself on the root window. One that
# ends or stays silent for a minute is started again, twice at most; what it and the
# server said is shown when it never does.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for attempt in 1 2 3; do
  openbox --sm-disable >>"$scratch/openbox.log" 2>&1 &
  wm=$!
  pids+=($wm)
  tries=600
  until wm_ready || ! kill -0 "$wm" 2>/dev/null || [ $tries -eq 0 ]; do sleep 0.1; tries=$((tries - 1)); done
  wm_ready && break
  kill "$wm" 2>/dev/null || true
done
if ! wm_ready; then
  echo "openbox never took the screen:" >&2
  cat "$scratch/openbox.log" "$scratch/xvfb.log" >&2
  exit 1
fi

