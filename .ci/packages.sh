# shellcheck shell=bash
# Sourced by CI's stages and the benchmark scripts: the one way they add the
# Debian packages they need, so that each runs on a fresh Debian 12 machine.

# ensure_packages PACKAGE...: installs those of the Debian packages given that
# dpkg does not list as installed, updating the package lists first, once per
# shell. Without dpkg (not Debian) it leaves the system as it is. Fails when
# the install does.
ensure_packages() {
  command -v dpkg > /dev/null || return 0
  local missing=() package
  for package in "$@"; do
    dpkg -s "$package" > /dev/null 2>&1 || missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  echo "$(basename "$0"): installing ${missing[*]}" >&2
  if [[ -z ${package_lists_updated:-} ]]; then
    apt-get update -qq || return
    package_lists_updated=1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" > /dev/null
}
