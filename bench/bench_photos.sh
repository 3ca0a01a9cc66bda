# What the bench scripts share; source it from one, in its scratch folder.

# make_bench_photos COUNT: photo-like pictures in photos/photoNNN.jpg (plasma landscapes
# enlarged to 4000 x 3000 with sensor noise, encoded by cjpeg at quality 90; eight scenes
# repeated, and every file is decoded whole all the same), and an application folder app/
# with one plain theme.
make_bench_photos() {
  local count=$1 seed i
  mkdir -p photos app/themes/plain app/preview config
  for seed in 1 2 3 4 5 6 7 8; do
    convert -size 500x375 -seed "$seed" plasma:fractal -blur 0x1 -resize '4000x3000!' \
      -seed "$((seed + 20))" -attenuate 0.4 +noise Gaussian ppm:- | cjpeg -quality 90 > "scene$seed.jpg"
  done
  for ((i = 0; i < count; i++)); do
    cp "scene$((i % 8 + 1)).jpg" "photos/$(printf 'photo%03d.jpg' "$i")"
  done
  printf '[Main]\r\nName=Plain\r\n' > app/themes/plain/this.theme
}

# make_progressive_bench_photos COUNT: progressive photos of 6000 x 4000 in
# photos/photoNNN.jpg (four scenes, linked rather than copied; each is decoded with the
# coefficients of the whole picture in memory, about 70 MB) and an application folder app/.
make_progressive_bench_photos() {
  local count=$1 seed i
  mkdir -p photos app/themes/plain config
  for seed in 1 2 3 4; do
    convert -size 750x500 -seed "$seed" plasma:fractal -blur 0x1 -resize '6000x4000!' \
      -seed "$((seed + 20))" -attenuate 0.4 +noise Gaussian ppm:- | cjpeg -quality 90 -progressive > "scene$seed.jpg"
  done
  for ((i = 0; i < count; i++)); do ln "scene$((i % 4 + 1)).jpg" "photos/$(printf 'photo%03d.jpg' "$i")"; done
  printf '[Main]\r\nName=Plain\r\n' > app/themes/plain/this.theme
}

# start_bench_ftp_server SOURCE_DIR ROOT: the tests' FTP server on loopback, serving ROOT,
# until the script ends; sets server_pid and port (the caller's trap kills server_pid).
start_bench_ftp_server() {
  mkfifo server.in
  /usr/bin/python3 "$1/tests/support/ftp_server.py" "$2" < server.in > server.port 2> server.log &
  server_pid=$!
  exec 3> server.in
  for _ in $(seq 100); do [ -s server.port ] && break; sleep 0.1; done
  port=$(head -n 1 server.port)
  [ -n "$port" ] || { echo "the FTP server did not start" >&2; exit 1; }
}

# album.pma: an album of photos/ whose online settings name the server start_bench_ftp_server
# started (its $port), with the password in clear as older album files hold it, and the
# preferences in $XDG_CONFIG_HOME that reach it. $1: pelmora-cli; $2 "resized" turns on
# "Resize uploaded images".
make_bench_upload_album() {
  mkdir -p "$XDG_CONFIG_HOME/pelmora"
  printf '[FTP]\r\nFTPPort=%s\r\nFTPPassive=1\r\n' "$port" > "$XDG_CONFIG_HOME/pelmora/pelmora.ini"
  "$1" --app-dir app new album.pma --title Bench --section Photos photos > /dev/null
  python3 - "${2:-}" <<'PY'
import sys
text = open("album.pma", encoding="utf-8", newline="").read()
settings = ("websiteurl=http://example.invalid/bench\r\nftphost=127.0.0.1\r\nftpalbumroot=albums\r\n"
            "ftpusername=full\r\nftppassword=full-pass\r\n")
text = text.replace("[Album]\r\n", "[Album]\r\n" + settings, 1)
if sys.argv[1] == "resized":
    text = text.replace("resizeimages=0\r\n", "resizeimages=1\r\n")
open("album.pma", "w", encoding="utf-8", newline="").write(text)
PY
}
