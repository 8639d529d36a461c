// The yardstick for the game's window: the smallest SDL2 program that does what the game's window
// does at start and at rest, with SDL's defaults throughout. It opens a 1280x800 window (the
// game's 2x window), presents one frame filled with the game's brick red through the default
// renderer, then waits for the window to close:
//   sdl_baseline wait      in SDL_WaitEvent (a program that blocks: the floor for idle cost)
//   sdl_baseline timeout   in SDL_WaitEventTimeout(…, 16), presenting nothing (a 60 Hz poller)
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  bool poll_at_60_hz = argc > 1 && std::strcmp(argv[1], "timeout") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("sdl_baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return 1;
  SDL_SetRenderDrawColor(renderer, 136, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  for (bool running = true; running;) {
    SDL_Event event;
    bool got = poll_at_60_hz ? SDL_WaitEventTimeout(&event, 16) != 0 : SDL_WaitEvent(&event) != 0;
    if (got && event.type == SDL_QUIT) running = false;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
