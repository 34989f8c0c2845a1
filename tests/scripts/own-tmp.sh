# Sourced by the tests that run in namespaces of their own. own_tmp gives the mount namespace a
# /tmp of its own, so that the displays and Wine servers started in it keep their sockets and
# locks apart from the machine's, while the folders named (the sources, the build) stay where
# they are though they lie under /tmp, as a clone may.
#   own_tmp <folder>...
own_tmp() {
  local hold dir
  hold="$(mktemp -d /dev/shm/own-tmp.XXXXXX)" || return 1
  mount --bind /tmp "$hold" || { rmdir "$hold"; return 1; }
  if ! mount -t tmpfs -o mode=1777 tmpfs /tmp; then
    umount "$hold"; rmdir "$hold"; return 1
  fi
  for dir in "$@"; do
    case "$dir" in
      /tmp/*) mkdir -p "$dir" && mount --bind "$hold/${dir#/tmp/}" "$dir" || { umount "$hold"; rmdir "$hold"; return 1; } ;;
    esac
  done
  umount "$hold" && rmdir "$hold"
}
