#include "platform/sdl/picture_draw.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

constexpr int frame_width = 640;
constexpr int frame_height = 400;
// Changed words of a row closer than this many unchanged ones make one span: a pointer moved by a
// few pixels is one rectangle, not two.
constexpr int joined_gap_words = 4;
// A span this close to a rectangle of the row above joins it.
constexpr int joined_gap_pixels = 16;
// More rectangles than this (a screen changed in many places) are drawn as their bounding box.
constexpr std::size_t most_changes = 64;

std::uint64_t word_at(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

int floor_div(long long a, long long b) {
  long long q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int>(q);
}

// Adds the span [left, right) of row y to the rectangle of the rows above that it touches, or
// starts one.
void add_span(std::vector<Area>& changes, int y, int left, int right) {
  for (Area& a : changes) {
    int bottom = a.y + a.height;
    if (bottom != y && bottom != y + 1) continue;
    if (left > a.x + a.width + joined_gap_pixels || right + joined_gap_pixels < a.x) continue;
    int new_left = std::min(a.x, left);
    a.width = std::max(a.x + a.width, right) - new_left;
    a.x = new_left;
    a.height = y + 1 - a.y;
    return;
  }
  changes.push_back({left, y, right - left, 1});
}

void bounding_box(std::vector<Area>& changes) {
  Area box = changes.front();
  int right = box.x + box.width;
  int bottom = box.y + box.height;
  for (const Area& a : changes) {
    box.x = std::min(box.x, a.x);
    box.y = std::min(box.y, a.y);
    right = std::max(right, a.x + a.width);
    bottom = std::max(bottom, a.y + a.height);
  }
  changes.assign(1, {box.x, box.y, right - box.x, bottom - box.y});
}

// The taps of one axis: window pixel o samples the picture pre-scaled by a whole number
// (prescale) at its centre, linearly between the two nearest pre-scaled pixels; each of those is
// a frame pixel.
void prepare_axis(AxisTaps& taps, int frame_size, int window_size, int prescale) {
  long long big = static_cast<long long>(frame_size) * prescale;
  taps.first.assign(static_cast<std::size_t>(window_size), 0);
  taps.second.assign(static_cast<std::size_t>(window_size), 0);
  taps.weight.assign(static_cast<std::size_t>(window_size), 0);
  taps.first_use.assign(static_cast<std::size_t>(frame_size), window_size);
  taps.end_use.assign(static_cast<std::size_t>(frame_size), 0);
  for (int o = 0; o < window_size; ++o) {
    // The centre of window pixel o in pre-scaled pixels, minus a half, times 2 * window_size.
    long long position = (2LL * o + 1) * big - window_size;
    int index = floor_div(position, 2LL * window_size);
    long long fraction = position - static_cast<long long>(index) * 2 * window_size;
    int first = static_cast<int>(std::clamp<long long>(index, 0, big - 1) / prescale);
    int second = static_cast<int>(std::clamp<long long>(index + 1LL, 0, big - 1) / prescale);
    int weight = static_cast<int>((fraction * 256 + window_size) / (2LL * window_size));
    if (weight >= 256) first = second;
    if (first == second || weight == 0 || weight >= 256) {
      second = first;
      weight = 0;
    }
    taps.first[o] = static_cast<std::uint16_t>(first);
    taps.second[o] = static_cast<std::uint16_t>(second);
    taps.weight[o] = static_cast<std::uint16_t>(weight);
    for (int source : {first, second}) {
      taps.first_use[source] = std::min(taps.first_use[source], o);
      taps.end_use[source] = std::max(taps.end_use[source], o + 1);
    }
  }
}

// The window pixels [begin, end) that use the frame pixels [from, to).
void uses(const AxisTaps& taps, int from, int to, int& begin, int& end) {
  begin = static_cast<int>(taps.first.size());
  end = 0;
  for (int s = from; s < to; ++s) {
    begin = std::min(begin, taps.first_use[s]);
    end = std::max(end, taps.end_use[s]);
  }
}

std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  std::uint32_t keep = 256 - weight;
  std::uint32_t red_blue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8 & 0xFF00FFu;
  std::uint32_t green = ((a & 0xFF00u) * keep + (b & 0xFF00u) * weight) >> 8 & 0xFF00u;
  return (a & 0xFF000000u) | red_blue | green;
}

// One row of a frame line, window pixels [begin, end), blended across.
void draw_row(const AxisTaps& across, const std::uint8_t* line, const std::uint32_t* lut, int begin, int end,
              std::uint32_t* out) {
  for (int o = begin; o < end; ++o) {
    std::uint32_t c = lut[line[across.first[o]] & 15];
    if (across.weight[o] != 0) c = blend(c, lut[line[across.second[o]] & 15], across.weight[o]);
    out[o] = c;
  }
}

}  // namespace

void find_changes(const std::uint8_t* frame, const std::uint8_t* shown, std::vector<Area>& changes) {
  changes.clear();
  constexpr int words = frame_width / 8;
  for (int y = 0; y < frame_height; ++y) {
    const std::uint8_t* now = frame + y * frame_width;
    const std::uint8_t* before = shown + y * frame_width;
    if (std::memcmp(now, before, frame_width) == 0) continue;
    int start = -1;
    int last = -1;
    for (int w = 0; w < words; ++w) {
      if (word_at(now + 8 * w) == word_at(before + 8 * w)) continue;
      if (start >= 0 && w - last > joined_gap_words) {
        add_span(changes, y, 8 * start, 8 * (last + 1));
        start = -1;
      }
      if (start < 0) start = w;
      last = w;
    }
    add_span(changes, y, 8 * start, 8 * (last + 1));
    if (changes.size() > most_changes) bounding_box(changes);
  }
}

void prepare_scaler(PictureScaler& scaler, const PictureFit& fit) {
  scaler.fit = fit;
  prepare_axis(scaler.across, frame_width, fit.width, fit.prescale);
  prepare_axis(scaler.down, frame_height, fit.height, fit.prescale);
}

Area draw_area(const PictureScaler& scaler, const std::uint8_t* frame, const std::uint32_t* lut, Area area,
               const WindowPixels& window) {
  int left = 0, right = 0, top = 0, bottom = 0;
  uses(scaler.across, area.x, area.x + area.width, left, right);
  uses(scaler.down, area.y, area.y + area.height, top, bottom);
  if (left >= right || top >= bottom) return {};
  const AxisTaps& down = scaler.down;
  std::uint32_t* origin =
      window.pixels + static_cast<std::ptrdiff_t>(scaler.fit.y) * window.pitch + scaler.fit.x;
  std::vector<std::uint32_t> lower(static_cast<std::size_t>(right));
  for (int o = top; o < bottom; ++o) {
    std::uint32_t* out = origin + static_cast<std::ptrdiff_t>(o) * window.pitch;
    // A window row made of the same frame rows as the one above is a copy of it.
    if (o > top && down.first[o] == down.first[o - 1] && down.second[o] == down.second[o - 1] &&
        down.weight[o] == down.weight[o - 1]) {
      std::memcpy(out + left, out - window.pitch + left, static_cast<std::size_t>(right - left) * 4);
      continue;
    }
    draw_row(scaler.across, frame + down.first[o] * frame_width, lut, left, right, out);
    if (down.weight[o] == 0) continue;
    draw_row(scaler.across, frame + down.second[o] * frame_width, lut, left, right, lower.data());
    for (int x = left; x < right; ++x) out[x] = blend(out[x], lower[x], down.weight[o]);
  }
  return {scaler.fit.x + left, scaler.fit.y + top, right - left, bottom - top};
}

void fill_borders(const PictureFit& fit, std::uint32_t colour, const WindowPixels& window,
                  std::vector<Area>& written) {
  int picture_bottom = fit.y + fit.height;
  int picture_right = fit.x + fit.width;
  Area bands[] = {{0, 0, window.width, fit.y},
                  {0, picture_bottom, window.width, window.height - picture_bottom},
                  {0, fit.y, fit.x, fit.height},
                  {picture_right, fit.y, window.width - picture_right, fit.height}};
  for (const Area& band : bands) {
    if (band.width <= 0 || band.height <= 0) continue;
    for (int y = band.y; y < band.y + band.height; ++y) {
      std::uint32_t* row = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch + band.x;
      std::fill(row, row + band.width, colour);
    }
    written.push_back(band);
  }
}

}  // namespace platform::sdl
