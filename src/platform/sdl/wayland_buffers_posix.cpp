#include "platform/sdl/wayland_buffers.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/machine/detail/machine.h"
#include "platform/machine/display.h"
#include "platform/sdl/picture_fit.h"

namespace platform::sdl {
namespace {

// One buffer and the frame it holds, so that it can be brought up to date by its own changes.
struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0;
  int height = 0;
  bool held = false;                // attached, and not yet released by the compositor
  std::vector<std::uint8_t> shown;  // palette numbers of its picture; empty before the first
  std::uint32_t lut[16] = {};
};

// Our own event queue, so that the buffers' release events are dispatched by us and not among
// SDL's; SDL's event pump reads them from the connection.
struct WaylandBuffers {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  wl_event_queue* queue = nullptr;
  wl_shm* shm = nullptr;
  std::vector<std::unique_ptr<ShmBuffer>> buffers;
};

WaylandBuffers& wayland() {
  static WaylandBuffers state;
  return state;
}

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t /*version*/) {
  auto* w = static_cast<WaylandBuffers*>(data);
  if (w->shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
    w->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

void on_global_remove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener registry_listener = {on_global, on_global_remove};

void on_release(void* data, wl_buffer* /*buffer*/) {
  static_cast<ShmBuffer*>(data)->held = false;
}

const wl_buffer_listener buffer_listener = {on_release};

void destroy_buffer(ShmBuffer& b) {
  if (b.buffer) wl_buffer_destroy(b.buffer);
  if (b.pixels) munmap(b.pixels, b.bytes);
  b.buffer = nullptr;
  b.pixels = nullptr;
}

std::unique_ptr<ShmBuffer> create_buffer(WaylandBuffers& w, int width, int height) {
  auto b = std::make_unique<ShmBuffer>();
  b->width = width;
  b->height = height;
  b->bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  int fd = memfd_create("mojitsunagi-frame", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(b->bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* pixels = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  b->pixels = static_cast<std::uint32_t*>(pixels);
  wl_shm_pool* pool = wl_shm_create_pool(w.shm, fd, static_cast<std::int32_t>(b->bytes));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(b->buffer, &buffer_listener, b.get());
  return b;
}

// A buffer of the window's size that the compositor does not hold; those of another size that it
// no longer holds are dropped.
ShmBuffer* free_buffer(WaylandBuffers& w, int width, int height) {
  wl_display_dispatch_queue_pending(w.display, w.queue);
  ShmBuffer* found = nullptr;
  for (auto it = w.buffers.begin(); it != w.buffers.end();) {
    ShmBuffer& b = **it;
    if (!b.held && (b.width != width || b.height != height)) {
      destroy_buffer(b);
      it = w.buffers.erase(it);
      continue;
    }
    if (!b.held && found == nullptr) found = &b;
    ++it;
  }
  if (found) return found;
  std::unique_ptr<ShmBuffer> made = create_buffer(w, width, height);
  if (!made) return nullptr;
  w.buffers.push_back(std::move(made));
  return w.buffers.back().get();
}

}  // namespace

bool open_wayland_buffers(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
  WaylandBuffers& w = wayland();
  w.display = info.info.wl.display;
  w.surface = info.info.wl.surface;
  w.queue = wl_display_create_queue(w.display);
  // The registry made on our queue from the start, so that SDL's pump cannot dispatch its events.
  auto* display = static_cast<wl_display*>(wl_proxy_create_wrapper(w.display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(display), w.queue);
  wl_registry* registry = wl_display_get_registry(display);
  wl_proxy_wrapper_destroy(display);
  wl_registry_add_listener(registry, &registry_listener, &w);
  wl_display_roundtrip_queue(w.display, w.queue);
  wl_registry_destroy(registry);
  if (w.shm == nullptr) {
    close_wayland_buffers();
    return false;
  }
  return true;
}

bool wayland_buffers_open() {
  return wayland().shm != nullptr;
}

void present_on_wayland(WindowState& s) {
  WaylandBuffers& w = wayland();
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(s.window, &width, &height);
  if (width <= 0 || height <= 0) return;
  std::uint32_t lut[16];
  for (int n = 0; n < 16; ++n) {
    Rgb c = palette_colour(n);
    lut[n] = static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
  }
  PictureFit fit = fit_picture(width, height);
  bool new_fit = !(fit == s.scaler.fit) || s.scaler.across.first.empty();
  bool whole = s.must_present || s.shown.empty() || new_fit || std::memcmp(lut, s.shown_lut, sizeof lut) != 0;
  if (!whole && s.frame == s.shown) return;
  ShmBuffer* b = free_buffer(w, width, height);
  if (b == nullptr) return;
  if (new_fit) prepare_scaler(s.scaler, fit);
  WindowPixels window{b->pixels, width, height, width};
  // What this buffer lacks (it may be a frame or more behind the one shown), and what the window
  // lacks, which the damage must cover.
  std::vector<Area> written;
  if (whole || b->shown.empty() || std::memcmp(lut, b->lut, sizeof lut) != 0) {
    s.changes.assign(1, {0, 0, screen_width, screen_height});
    fill_borders(fit, 0, window, written);
  } else {
    find_changes(s.frame.data(), b->shown.data(), s.changes);
    std::vector<Area> since_shown;
    find_changes(s.frame.data(), s.shown.data(), since_shown);
    s.changes.insert(s.changes.end(), since_shown.begin(), since_shown.end());
  }
  for (const Area& change : s.changes) {
    Area area = draw_area(s.scaler, s.frame.data(), lut, change, window);
    if (area.width > 0) written.push_back(area);
  }
  wl_surface_attach(w.surface, b->buffer, 0, 0);
  // Before version 4 damage is in surface units, which the buffer's scale divides: all of it then.
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(w.surface)) >= 4) {
    for (const Area& a : written) wl_surface_damage_buffer(w.surface, a.x, a.y, a.width, a.height);
  } else {
    wl_surface_damage(w.surface, 0, 0, width, height);
  }
  wl_surface_commit(w.surface);
  wl_display_flush(w.display);
  b->held = true;
  b->shown = s.frame;
  std::memcpy(b->lut, lut, sizeof lut);
  s.shown = s.frame;
  std::memcpy(s.shown_lut, lut, sizeof lut);
  s.must_present = false;
}

void close_wayland_buffers() {
  WaylandBuffers& w = wayland();
  for (auto& b : w.buffers) destroy_buffer(*b);
  if (w.shm) wl_shm_destroy(w.shm);
  if (w.queue) wl_event_queue_destroy(w.queue);
  w = WaylandBuffers{};
}

}  // namespace platform::sdl
