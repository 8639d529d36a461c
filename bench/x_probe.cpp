// Times what a player sees on an X display, by reading pixels of the root window about every
// 0.2 ms: the first frame of a program, and how long a pointer motion or a click takes to show.
// Used by bench/run in Xvfb, where no compositor stands between a window and the root.
//
//   x_probe frame X Y RRGGBB [X Y RRGGBB ...] -- PROGRAM [ARG ...]
//       starts PROGRAM, waits until every listed root pixel shows its colour, prints
//       "PID MILLISECONDS" and leaves the program running, its output discarded.
//   x_probe move X Y TO_X TO_Y     moves the pointer to (TO_X, TO_Y) and prints the milliseconds
//                                   until the root pixel (X, Y) changes.
//   x_probe click X Y              clicks the left button where the pointer is and prints the
//                                   milliseconds until the root pixel (X, Y) changes.
//   x_probe sweep SECONDS X Y TO_X TO_Y
//                                   moves the pointer to and fro between the two points at 60 Hz,
//                                   two pixels a step, for that many seconds.
// Ends with exit code 3 when nothing happened within 60 seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The display every command reads from, opened once.
Display* display = nullptr;

struct Target {
  int x;
  int y;
  unsigned long rgb;
};

unsigned long read_rgb(int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0ul;
  unsigned long pixel = XGetPixel(image, 0, 0);
  auto channel = [pixel](unsigned long mask) {
    unsigned long value = pixel & mask;
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      value >>= 1;
    }
    return value * 255 / (mask ? mask : 1);
  };
  unsigned long rgb =
      channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
  XDestroyImage(image);
  return rgb;
}

double elapsed_ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Polls until done() holds; false after a minute.
template <typename Done>
bool poll_until(Clock::time_point since, Done done) {
  while (!done()) {
    if (elapsed_ms(since) > 60000) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

int frame(int argc, char** argv) {
  std::vector<Target> targets;
  int i = 2;
  for (; i + 2 < argc && std::strcmp(argv[i], "--") != 0; i += 3) {
    targets.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::strtoul(argv[i + 2], nullptr, 16)});
  }
  if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) return 2;
  char** program = argv + i + 1;
  Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    // The program outlives the probe: it must not hold the pipe that a shell reads the probe by.
    int null_device = open("/dev/null", O_WRONLY);
    dup2(null_device, 1);
    dup2(null_device, 2);
    execvp(program[0], program);
    _exit(127);
  }
  bool shown = poll_until(start, [&] {
    for (const Target& t : targets) {
      if (read_rgb(t.x, t.y) != t.rgb) return false;
    }
    return true;
  });
  if (!shown) return 3;
  std::printf("%d %.1f\n", static_cast<int>(pid), elapsed_ms(start));
  return 0;
}

int move(char** argv) {
  int x = std::atoi(argv[2]);
  int y = std::atoi(argv[3]);
  unsigned long before = read_rgb(x, y);
  XTestFakeMotionEvent(display, -1, std::atoi(argv[4]), std::atoi(argv[5]), 0);
  XFlush(display);
  Clock::time_point start = Clock::now();
  if (!poll_until(start, [&] { return read_rgb(x, y) != before; })) return 3;
  std::printf("%.2f\n", elapsed_ms(start));
  return 0;
}

int click(char** argv) {
  int x = std::atoi(argv[2]);
  int y = std::atoi(argv[3]);
  unsigned long before = read_rgb(x, y);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
  Clock::time_point start = Clock::now();
  if (!poll_until(start, [&] { return read_rgb(x, y) != before; })) return 3;
  std::printf("%.1f\n", elapsed_ms(start));
  return 0;
}

int sweep(char** argv) {
  double seconds = std::atof(argv[2]);
  int from_x = std::atoi(argv[3]);
  int from_y = std::atoi(argv[4]);
  int to_x = std::atoi(argv[5]);
  int to_y = std::atoi(argv[6]);
  int steps = std::max(1, std::max(std::abs(to_x - from_x), std::abs(to_y - from_y)) / 2);
  Clock::time_point start = Clock::now();
  for (int frame = 0; frame < seconds * 60; ++frame) {
    int along = frame % (2 * steps);
    if (along > steps) along = 2 * steps - along;
    XTestFakeMotionEvent(display, -1, from_x + (to_x - from_x) * along / steps,
                         from_y + (to_y - from_y) * along / steps, 0);
    XFlush(display);
    std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * (frame + 1) / 60));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  display = XOpenDisplay(nullptr);
  if (display == nullptr || argc < 2) {
    std::fprintf(stderr, "x_probe: no display, or no command\n");
    return 2;
  }
  std::string command = argv[1];
  if (command == "frame") return frame(argc, argv);
  if (command == "move" && argc == 6) return move(argv);
  if (command == "click" && argc == 4) return click(argv);
  if (command == "sweep" && argc == 7) return sweep(argv);
  std::fprintf(stderr, "x_probe: bad arguments\n");
  return 2;
}
