# Sourced by the cross builds: Debian's source packages of the libraries they build, as apt gives
# them. The source entries are made from the system's own apt entries, so every source comes from
# wherever this machine already takes its binary packages.
#   debian_sources_enable             adds deb-src entries for the system's release if apt has
#                                     none yet, and reads them (root, or sudo)
#   debian_sources_names PKG...       the .dsc files apt would fetch, one a line: their names
#                                     carry the versions, so they key a cache
#   debian_sources_fetch DIR PKG...   fetches and unpacks each package, Debian's patches applied,
#                                     into DIR/PKG

debian_sources_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Whether apt already knows the sources of the release.
debian_sources_known() {
  apt-get source --print-uris -qq "$1" > /dev/null 2>&1
}

# The system's entries for its own release (its suites, -updates and -security), as deb-src.
debian_sources_entries() {
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v release="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        deb = 0; ours = 0
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^Types:/ && lines[i] ~ /[ \t]deb([ \t]|$)/) deb = 1
          if (lines[i] ~ /^Suites:/) {
            m = split(lines[i], suites, /[ \t]+/)
            for (j = 2; j <= m; j++) if (suites[j] == release || index(suites[j], release "-") == 1) ours = 1
          }
        }
        if (!deb || !ours) next
        out = ""
        for (i = 1; i <= n; i++) out = out (lines[i] ~ /^Types:/ ? "Types: deb-src" : lines[i]) "\n"
        printf "%s\n", out
      }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    awk -v release="$codename" '$1 == "deb" {
        for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i !~ /=/) break
        suite = $(i + 1)
        if (suite == release || index(suite, release "-") == 1) { $1 = "deb-src"; print }
      }' "$f"
  done
}

debian_sources_enable() {
  debian_sources_known zlib && return 0
  local entries
  entries=$(debian_sources_entries)
  if [ -z "$entries" ]; then
    echo "debian_sources: no apt entry for this release to take the sources from" >&2
    return 1
  fi
  printf '%s\n' "$entries" | debian_sources_as_root tee /etc/apt/sources.list.d/quendrabel-deb-src.sources > /dev/null
  debian_sources_as_root apt-get update -qq
  debian_sources_known zlib || {
    echo "debian_sources: apt still finds no source packages" >&2
    return 1
  }
}

debian_sources_names() {
  apt-get source --print-uris -qq "$@" | awk '{ print $2 }' | grep '\.dsc$'
}

debian_sources_fetch() {
  local dir=$1
  shift
  mkdir -p "$dir/download"
  # apt's own download user must be able to write there, or apt complains on every file.
  [ "$(id -u)" -eq 0 ] && chown _apt "$dir/download" 2> /dev/null
  (cd "$dir/download" && apt-get source --download-only -qq "$@" > /dev/null)
  local pkg dsc
  for pkg in "$@"; do
    dsc=$(debian_sources_names "$pkg")
    rm -rf "$dir/$pkg"
    # apt has checked every file against the release's signed index as it fetched it; the
    # uploaders' own signatures would need Debian's keyring of developers besides.
    dpkg-source -q --no-check -x "$dir/download/$dsc" "$dir/$pkg" > /dev/null
  done
}
