#!/usr/bin/env bash
# Only src/platform touches the host: SDL only in its window backend, and no other folder opens
# files, converts encodings or writes to the terminal on its own. Game code reaches the platform
# through its public headers only: never a detail/ header, nor one of a host backend. What is
# particular to one operating system stands only in that system's files (NAME_posix.cpp and
# NAME_windows.cpp beside the service's header NAME.h), in src/ and in the programs of tools/.
set -euo pipefail
root=$1
src=$root/src
status=0
if grep -rlE '#include <SDL|SDL_' "$src" --include='*.cpp' --include='*.h' | grep -v "^$src/platform/sdl/"; then
  echo "SDL outside src/platform/sdl"
  status=1
fi
if grep -rlE 'fopen|<fstream>|<iconv.h>|std::printf|fprintf|<unistd.h>|<fcntl.h>|getenv' "$src" --include='*.cpp' --include='*.h' |
  grep -v "^$src/platform/"; then
  echo "host access outside src/platform"
  status=1
fi
if grep -rnE '#include "platform/(.*/)?detail/|#include "platform/(sdl|headless)/' "$src" --include='*.cpp' --include='*.h' |
  grep -v "^$src/platform/"; then
  echo "game code includes a platform-internal header"
  status=1
fi
if grep -rnE '#include "platform/[a-z_]+\.h"' "$src" --include='*.cpp' --include='*.h'; then
  echo "a platform header outside the platform's rooms"
  status=1
fi
# Every arrow points down: a room includes only rooms below it, shell/ over rules/, over words/
# and mouse/, over widgets/, over the platform; in the platform the hosts and desktop/ over dos/,
# over machine/, over text/. (The hosts answer the machine's calls through platform/detail/host.h.)
# Its name: "ROOM: ROOMS IT MUST NOT INCLUDE".
arrows=(
  "rules: shell"
  "words: shell rules mouse"
  "mouse: shell rules words"
  "widgets: shell rules words mouse"
  "platform: shell rules words mouse widgets"
  "platform/dos: platform/desktop platform/sdl platform/headless"
  "platform/machine: platform/dos platform/desktop platform/sdl platform/headless"
  "platform/text: platform/machine platform/dos platform/desktop platform/sdl platform/headless"
)
for arrow in "${arrows[@]}"; do
  room=${arrow%%:*}
  for above in ${arrow#*:}; do
    if grep -rnE "#include \"$above/" "$src/$room" --include='*.cpp' --include='*.h'; then
      echo "an arrow up from src/$room into src/$above"
      status=1
    fi
  done
done
# The programs beside the game stand on its rooms as game code does: on public headers only.
if grep -rnE '#include "(shell/|platform/(.*/)?detail/|platform/(sdl|headless)/)' "$root/tools" "$root/bench" \
  --include='*.cpp' --include='*.h'; then
  echo "a tool or a benchmark includes the shell or a platform-internal header"
  status=1
fi
# The system's headers and the calls that have no standard C or C++ form.
posix='#include <(unistd|fcntl|signal|pwd|dirent|termios|poll|dlfcn|pthread|pty)\.h>|#include <sys/|'
posix+='\b(localtime_r|gmtime_r|getpwuid|getuid|geteuid|flock|pwrite|pread|mkstemp|mkostemp|mkdtemp|isatty|'
posix+='fsync|realpath|sigaction|popen|fork|execv|lstat|fstat|ftruncate|renameat2)\b|\bgetenv\('
if grep -rnE "$posix" "$src" "$root/tools" --include='*.cpp' --include='*.h' | grep -vE '^[^:]*_(posix|windows)\.cpp:'; then
  echo "operating-system calls outside a *_posix.cpp or *_windows.cpp file"
  status=1
fi
# And Windows's headers, and a choice of system inside a file, only in a *_windows.cpp file.
windows='#include <(windows|io|direct|shlobj|knownfolders|shellapi|winsock2)\.h>|\b_WIN32\b'
if grep -rnE "$windows" "$src" "$root/tools" --include='*.cpp' --include='*.h' | grep -vE '^[^:]*_windows\.cpp:'; then
  echo "Windows's headers or an #if on the system outside a *_windows.cpp file"
  status=1
fi
exit $status
