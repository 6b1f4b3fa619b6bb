# Sourced by the scripts that run the game in an X server of their own (Xvfb):
#   x_tmp      a folder of the session's own
#   start_x    starts the server on whatever display number is free and exports DISPLAY; fails,
#              with the server's own words in $x_tmp/xvfb.err, if it does not start
#   game_pid   set to the game's process, to have it stopped with the server at exit
x_tmp=$(mktemp -d)
game_pid=
xvfb_pid=
end_x_session() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$x_tmp"
}
trap end_x_session EXIT
start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$x_tmp/display" 2> "$x_tmp/xvfb.err" &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$x_tmp/display" ] && break; sleep 0.1; done
  [ -s "$x_tmp/display" ] || return 1
  export DISPLAY=:$(head -1 "$x_tmp/display")
}
