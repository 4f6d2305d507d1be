# Builds the Debian packages and checks them as the system that installs them sees
# them: exactly the desktop program and its files, each valid, the program runnable,
# the same bytes from a second build, nothing lintian remarks on.
check_package() (
  local deb unpacked
  deb=$(scripts/package | tail -1)
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  local apps=usr/share/applications/zor.desktop
  local metainfo=usr/share/metainfo/local.zor.Zor.metainfo.xml
  local manual=usr/share/man/man1/zor.1.gz
  check_package_files "$deb" amd64
  # Under a Wayland compositor the window's title bar is drawn by a decoration plugin.
  dpkg-deb -f "$deb" Recommends | grep -qw libdecor-0-plugin-1-cairo ||
    { echo "the package does not bring a window decoration plugin"; return 1; }
  dpkg-deb -x "$deb" "$unpacked/root"
  [ "$("$unpacked/root/usr/bin/zor" --version)" = "zor 1.0" ]
  # Quiet: its hints (two main categories put the program twice in a menu) count too.
  local said
  said=$(desktop-file-validate "$unpacked/root/$apps" 2>&1) || { echo "$said"; return 1; }
  [ -z "$said" ] || { echo "$said"; return 1; }
  # The component's id is kept as it was first published, whatever appstreamcli thinks of its form.
  local remarks
  remarks=$(appstreamcli validate --no-net --pedantic --no-color "$unpacked/root/$metainfo" | grep -E '^[EWIP]: ' |
            grep -vE ' cid-(maybe-not-rdns|contains-uppercase-letter) ' || true)
  [ -z "$remarks" ] || { echo "$remarks"; return 1; }
  # An icon on a dark panel must not be a block: every size is transparent around its
  # drawing (a palette with opacities, or an alpha channel).
  local icon type
  for icon in "$unpacked"/root/usr/share/icons/hicolor/*x*/apps/zor.png; do
    type=$(od -An -tu1 -j25 -N1 "$icon" | tr -d ' ')
    { [ "$type" = 6 ] || { [ "$type" = 3 ] && LC_ALL=C grep -q tRNS "$icon"; }; } ||
      { echo "$icon is not transparent"; return 1; }
  done
  check_manual "$unpacked/root/$manual" "$unpacked/root/usr/bin/zor"
  check_lintian "$deb"
  # Built again without its checks, the package is the very same file.
  cp "$deb" "$unpacked/first.deb"
  DEB_BUILD_OPTIONS=nocheck scripts/package >/dev/null
  cmp "$unpacked/first.deb" "$deb" || { echo "a second build of the package differs"; return 1; }
  echo "$deb: the program, desktop entry, icons, manual and metadata; reproducible; lintian says nothing"
)

# The manual reads without a warning, has every section a user looks for and names
# every option the program's --help shows.
check_manual() {
  local manual=$1 program=$2 warnings page section option
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  page=$(MANWIDTH=80 man -l "$manual" 2>/dev/null)
  for section in OPTIONS KEYS COMMANDS PRINTING SCREENSHOTS FILES ENVIRONMENT "EXIT STATUS" "REPORTING BUGS" \
                 COPYRIGHT "SEE ALSO"; do
    grep -qx "$section" <<<"$page" || { echo "the manual has no $section"; return 1; }
  done
  for option in $("$program" --help | grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$page" || { echo "the manual does not mention $option"; return 1; }
  done
}

# The package holds exactly the desktop program and its files, and has its debug symbols beside it.
check_package_files() {
  local deb=$1 arch=$2
  local expected=(usr/bin/zor usr/share/applications/zor.desktop usr/share/metainfo/local.zor.Zor.metainfo.xml
                  usr/share/man/man1/zor.1.gz usr/share/doc/zor/copyright usr/share/doc/zor/changelog.gz
                  usr/share/icons/hicolor/scalable/apps/zor.svg)
  local size
  for size in 16 22 24 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/zor.png"); done
  diff <(printf '%s\n' "${expected[@]}" | sort) \
       <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
  [ -f "$(dirname "$deb")/zor-dbgsym_1.0_$arch.deb" ] || { echo "no debug symbols package"; return 1; }
}

# Lintian says nothing about the upload.
check_lintian() {
  local tags
  tags=$(lintian --pedantic -I --fail-on none "${1%.deb}.changes" 2>/dev/null)
  [ -z "$tags" ] || { echo "$tags"; return 1; }
}

# The package cross-built for 64-bit ARM: the same files, its program an aarch64 one that
# starts under qemu-aarch64, nothing lintian remarks on.
check_arm64_package() (
  local deb unpacked
  deb=$(scripts/package arm64 | tail -1)
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  check_package_files "$deb" arm64
  dpkg-deb -x "$deb" "$unpacked"
  file -b "$unpacked/usr/bin/zor" | grep -q 'ARM aarch64' || { echo "its zor is no aarch64 program"; return 1; }
  [ "$(timeout 60 "${ARM64_RUN[@]}" "$unpacked/usr/bin/zor" --version)" = "zor 1.0" ]
  check_lintian "$deb"
  echo "$deb: the same files, an aarch64 program that starts under qemu-aarch64; lintian says nothing"
)
