#!/usr/bin/env bash
# The sample album "Coast" (51 files, 4.7 MB) uploaded through a slow line: a proxy on
# loopback holds every chunk 25 ms each way (a 50 ms round trip, delay_proxy.py), in front of
# OpenSSH's sshd (SFTP) and of the tests' pyftpdlib server (FTP; the proxy answers the passive
# replies with listeners of its own, so the data connections cross the line too). Each round
# uploads the album with pelmora-cli and "Simultaneous transfers" at 4 and at 1, and sends the
# same files (those of a first upload) with `lftp mirror -R --parallel=4`, each into an
# empty folder, one after the other. Printed: the median of each and the ratios to lftp.
# Target: pelmora-cli with 4 transfers at most the time of lftp --parallel=4.
# PELMORA_BENCH_CPUS picks the processors of the clients (default 0,1); pick idle ones.
# PELMORA_BENCH_KEEP=1 keeps the scratch folder (servers' trees, logs) and says where.
# Usage: bench/upload_slow_line.sh [BUILD_DIR] [ROUNDS] [DELAY_MS]   (defaults: build, 5, 25)
# Needs lftp, OpenSSH's sshd and ssh, python3 with pyftpdlib, taskset.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$bench_dir/.." && pwd)
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
delay=${3:-25}
cpus=${PELMORA_BENCH_CPUS:-0,1}
cli="$build/app/pelmora-cli"
[ -x "$cli" ] || { echo "missing $cli: build the target pelmora-cli" >&2; exit 1; }
command -v lftp > /dev/null || { echo "lftp is missing (apt-get install lftp)" >&2; exit 1; }
export PATH=/usr/bin:$PATH

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  [ -n "${PELMORA_BENCH_KEEP:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
start_proxy() {  # start_proxy LISTEN TARGET [--ftp]
  /usr/bin/python3 "$bench_dir/delay_proxy.py" "$1" "$2" "$delay" "${@:3}" > "proxy-$1.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do grep -q ready "proxy-$1.out" 2> /dev/null && return; sleep 0.05; done
  echo "the proxy did not start" >&2
  exit 1
}

# The application folder the sample album's pictures are found in.
mkdir app
cp -r "$build/app/"{data,samples,textures,themes} app/
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" HOME="$work/home"
mkdir -p config/pelmora home/.ssh

# sshd, serving the folder sftp-root to the user running this.
user=$(id -un)
mkdir -p sshd sftp-root
ssh-keygen -q -t ed25519 -N '' -f sshd/host_key
ssh-keygen -q -t ed25519 -N '' -f home/.ssh/id_ed25519
cp home/.ssh/id_ed25519.pub sshd/authorized_keys
[ "$(id -u)" = 0 ] && mkdir -p /run/sshd
ssh_port=$(free_port)
cat > sshd/config <<EOF
Port $ssh_port
ListenAddress 127.0.0.1
HostKey $work/sshd/host_key
PidFile $work/sshd/pid
AuthorizedKeysFile $work/sshd/authorized_keys
StrictModes no
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
Subsystem sftp internal-sftp -d $work/sftp-root
EOF
/usr/sbin/sshd -D -e -f sshd/config 2> sshd/log &
pids+=($!)
ssh_proxy=$(free_port)
start_proxy "$ssh_proxy" "$ssh_port"
for _ in $(seq 100); do ssh-keyscan -t ed25519 -p "$ssh_port" 127.0.0.1 > /dev/null 2>&1 && break; sleep 0.1; done
echo "[127.0.0.1]:$ssh_proxy $(cut -d' ' -f1,2 sshd/host_key.pub)" > home/.ssh/known_hosts

# pyftpdlib, serving ftp-root (user "full").
mkdir ftp-root
# shellcheck source=bench/bench_photos.sh
source "$bench_dir/bench_photos.sh"
start_bench_ftp_server "$source_dir" "$work/ftp-root"
pids+=("$server_pid")
ftp_proxy=$(free_port)
start_proxy "$ftp_proxy" "$port" --ftp "$work/ftp-commands"

# The album with online settings, once per kind of connection.
album_for() {  # album_for KIND PORT USER PASSWORD
  /usr/bin/python3 - "$@" <<'PY'
import re, sys
kind, port, user, password = sys.argv[1:]
text = open("app/samples/Coast.pma", encoding="utf-8", newline="").read()
settings = {"websiteurl": "http://example.invalid/coast", "ftphost": "127.0.0.1", "ftpalbumroot": "coast",
            "ftpusername": user, "ftppassword": password, "connection": kind, "ftpport": port}
for key, value in settings.items():
    line = f"{key}={value}"
    text, found = re.subn(rf"^{key}=[^\r\n]*", lambda _: line, text, count=1, flags=re.M)
    if not found:
        text = text.replace("[Album]\r\n", f"[Album]\r\n{line}\r\n", 1)
open(f"app/samples/coast-{kind}.pma", "w", encoding="utf-8", newline="").write(text)
PY
}
album_for sftp "$ssh_proxy" "$user" ""
album_for ftp "$ftp_proxy" full full-pass

transfers() { printf '[FTP]\r\nFTPPassive=1\r\nSimultaneousTransfers=%s\r\n' "$1" > config/pelmora/pelmora.ini; }
elapsed() {  # elapsed COMMAND...: runs it, prints its wall time in seconds
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null 2> last.err || { echo "failed: $*" >&2; cat last.err >&2; exit 1; }
  end=$(date +%s%N)
  awk "BEGIN { printf \"%.3f\", ($end - $start) / 1e9 }"
}
pelmora() {  # pelmora KIND ROOT TRANSFERS
  rm -rf "$2/coast" && mkdir "$2/coast"
  transfers "$3"
  elapsed taskset -c "$cpus" "$cli" --app-dir app --quiet upload "app/samples/coast-$1.pma"
}
lftp_sftp() {
  rm -rf sftp-root/coast && mkdir sftp-root/coast
  elapsed taskset -c "$cpus" lftp -e "set sftp:connect-program 'ssh -a -x -i $HOME/.ssh/id_ed25519 -o UserKnownHostsFile=$HOME/.ssh/known_hosts'; mirror -R --parallel=4 site coast; bye" -u "$user," "sftp://127.0.0.1:$ssh_proxy"
}
lftp_ftp() {
  rm -rf ftp-root/coast && mkdir ftp-root/coast
  elapsed taskset -c "$cpus" lftp -e "set ftp:passive-mode on; set ftp:ssl-allow no; mirror -R --parallel=4 site coast; bye" -u full,full-pass "ftp://127.0.0.1:$ftp_proxy"
}

same_tree() {  # same_tree ROOT: the upload is the first one, byte for byte
  diff -r site "$1/coast" >&2 || { echo "the upload to $1 differs from the first one" >&2; exit 1; }
}

# What lftp sends: the files of a first upload (the pictures of the section Cliffs go
# reduced, as the album says).
pelmora sftp sftp-root 1 > /dev/null
cp -r sftp-root/coast site

# The FTP commands of one upload with 4 transfers, counted by the proxy.
: > ftp-commands
pelmora ftp ftp-root 4 > /dev/null
commands=$(sort ftp-commands | uniq -c | sort -rn | awk '{printf "%s %s, ", $2, $1}')
: > ftp-commands

declare -A times
for ((round = 0; round < rounds; round++)); do
  times[sftp4]+="$(pelmora sftp sftp-root 4) "
  same_tree sftp-root
  times[sftp1]+="$(pelmora sftp sftp-root 1) "
  times[sftplftp]+="$(lftp_sftp) "
  same_tree sftp-root
  times[ftp4]+="$(pelmora ftp ftp-root 4) "
  same_tree ftp-root
  times[ftp1]+="$(pelmora ftp ftp-root 1) "
  times[ftplftp]+="$(lftp_ftp) "
  same_tree ftp-root
done

echo "FTP commands of one upload with 4 transfers: ${commands%, }"
echo "Coast: $(find site -type f | wc -l) files, $(du -sh site | cut -f1); round trip $((2 * delay)) ms; $rounds rounds; load $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/python3 - "${times[sftp4]}" "${times[sftp1]}" "${times[sftplftp]}" "${times[ftp4]}" "${times[ftp1]}" "${times[ftplftp]}" <<'PY'
import statistics, sys
sftp4, sftp1, sftpl, ftp4, ftp1, ftpl = (statistics.median(map(float, a.split())) for a in sys.argv[1:])
for kind, four, one, lftp in (("SFTP", sftp4, sftp1, sftpl), ("FTP", ftp4, ftp1, ftpl)):
    print(f"{kind:4}  pelmora-cli 4 transfers {four:6.2f} s   1 transfer {one:6.2f} s   "
          f"lftp --parallel=4 {lftp:6.2f} s   4 / lftp = {four / lftp:.2f}   1 / lftp = {one / lftp:.2f}")
PY
