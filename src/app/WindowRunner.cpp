#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <istream>
#include <mutex>
#include <ostream>
#include <thread>

#include "app/KeyboardPlay.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "scenes/Art.h"

namespace app {

namespace {

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL's event queue may be written from any thread.
void wakeLoop() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

// Lines typed on standard input, read on their own thread so the window
// keeps drawing while nobody types; each line wakes a sleeping loop.
struct StdinLines {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;

    static std::shared_ptr<StdinLines> start(std::istream& in) {
        auto shared = std::make_shared<StdinLines>();
        std::thread([shared, &in] {
            std::string line;
            while (std::getline(in, line)) {
                {
                    std::lock_guard lock(shared->mutex);
                    shared->lines.push_back(std::move(line));
                }
                wakeLoop();
            }
            std::lock_guard lock(shared->mutex);
            shared->ended = true;
        }).detach();  // may stay blocked in a read until the program ends
        return shared;
    }
    bool next(std::string& line) {
        std::lock_guard lock(mutex);
        if (lines.empty()) return false;
        line = std::move(lines.front());
        lines.pop_front();
        return true;
    }
};

// Links go to the desktop's opener as one argument, never through a shell;
// control characters have no business in a link.
bool openLink(const std::string& url) {
    if (url.empty() || std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
        engine::PlatformLog::warning("not opening a malformed link");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::PlatformLog::warning(std::string("cannot open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

SDL_Surface* iconOf(const engine::SpriteRef& s) {
    if (!s || s->pixels.size() < size_t(s->width) * s->height * 4) return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(s->pixels.data()), s->width, s->height, 32,
                                              s->width * 4, SDL_PIXELFORMAT_ABGR8888);
}

}  // namespace

WindowRunner::WindowRunner() = default;

WindowRunner::~WindowRunner() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowRunner::displayConfigured() {
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER");
}

bool WindowRunner::open(const std::string& title, std::string& error) {
    if (!displayConfigured()) {
        error.clear();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The canvas is drawn in software; the window only shows it scaled. A GL
    // renderer for that loads the GL driver (Mesa's LLVM alone is 55 MB
    // resident, and a thread per core), and SDL backs even a software
    // window with GL unless told not to: 130 MB against 45 MB, for no faster
    // frames. SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the
    // environment still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Probe only the display we were pointed at: other drivers' probes print
    // their own complaints, and the last resort draws nowhere.
    if (!envSet("SDL_VIDEODRIVER")) {
        if (envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (envSet("WAYLAND_DISPLAY") && !envSet("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // With no reachable display SDL falls back to drivers that draw nowhere:
    // a window nobody can see is no window, unless such a driver was asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!envSet("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        error = "cannot reach the display";
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DEFAULT_WIDTH,
                               DEFAULT_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        error = SDL_GetError();
        return false;
    }
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, int(engine::CANVAS_WIDTH),
                                 int(engine::CANVAS_HEIGHT));
    if (!texture_) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<engine::Renderer>();
    if (!renderer_->ok()) {
        error = renderer_->error();
        return false;
    }
    return true;
}

engine::Vec2 WindowRunner::toCanvas(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    // Window points and drawn pixels differ on high-density screens.
    float fx = ww > 0 ? float(ow) / float(ww) : 1, fy = wh > 0 ? float(oh) / float(wh) : 1;
    return engine::windowToCanvas(engine::fitCanvas(ow, oh), x * fx, y * fy);
}

namespace {

// The game's keys (see KeyboardPlay.h), from the keyboard and its keypad.
const char* gameKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_1: case SDLK_KP_1: return "1";
        case SDLK_2: case SDLK_KP_2: return "2";
        case SDLK_3: case SDLK_KP_3: return "3";
        case SDLK_4: case SDLK_KP_4: return "4";
        case SDLK_a: return "A";
        case SDLK_b: return "B";
        case SDLK_c: return "C";
        case SDLK_d: return "D";
        case SDLK_h: return "H";
        case SDLK_n: return "N";
        case SDLK_RETURN: case SDLK_KP_ENTER: return "Enter";
        default: return nullptr;
    }
}

}  // namespace

void WindowRunner::handle(const SDL_Event& e) {
    engine::World& w = *world_;
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                w.pressBack();
            } else if (const char* key = gameKey(e.key.keysym.sym)) {
                // A key with nothing to press on this screen does nothing.
                std::string why = pressKey(w, key);
                if (!why.empty()) engine::PlatformLog::info(why);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) w.pointerDown(toCanvas(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) w.pointerUp(toCanvas(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: w.pointerMove(toCanvas(e.motion.x, e.motion.y)); break;
        case SDL_MOUSEWHEEL: {
            float amount = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            w.wheel(toCanvas(x, y), amount);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) w.pointerLeave();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                windowDirty_ = true;
            break;
        default: break;  // touches arrive as mouse events too
    }
}

void WindowRunner::present() {
    if (!canvasChanged_ && !windowDirty_) return;  // the window shows this frame already
    windowDirty_ = false;
    // An unchanged canvas stays in the texture from the frame that drew it.
    if (canvasChanged_) {
        SDL_Surface* canvas = renderer_->surface();
        SDL_UpdateTexture(texture_, nullptr, canvas->pixels, canvas->pitch);
        canvasChanged_ = false;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    engine::Letterbox box = engine::fitCanvas(ow, oh);
    SDL_SetRenderDrawColor(sdl_, 12, 10, 22, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(sdl_, texture_, nullptr, &dst);
    SDL_RenderPresent(sdl_);
}

bool WindowRunner::frame(Pace pace) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (closed_) return false;
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t start = SDL_GetPerformanceCounter();
    double dt = lastCounter_ ? double(start - lastCounter_) / double(freq) : FRAME_SECONDS;
    lastCounter_ = start;
    // A sleep the world asked for passes as time in which nothing was due
    // (so a routine waiting 3 s fires after 3 s); this frame is a plain one.
    double slept = std::min(dt - FRAME_SECONDS, sleptBudget_);
    sleptBudget_ = 0;
    if (slept > 0) {
        world_->passIdleTime(slept);
        dt -= slept;
    }
    world_->step(std::clamp(dt, 0.0, 0.25));  // the render hook draws the canvas
    // A frame that changed the screen is followed by one more: a component
    // that follows some state (the flag of the language) may have looked
    // before another changed it later in the same frame.
    bool changed = canvasChanged_;
    present();
    if (pace == Pace::SleepWhenIdle && !changed && !world_->quitRequested()) {
        double idle = world_->idleSeconds();
        if (idle > FRAME_SECONDS) {
            sleepUntilEventOr(std::min(idle, MAX_SLEEP_SECONDS));
            return !closed_;
        }
    }
    // Without vsync (software rendering), hold the pace at 60 frames a second.
    double spent = double(SDL_GetPerformanceCounter() - start) / double(freq);
    if (spent < FRAME_SECONDS) SDL_Delay(Uint32((FRAME_SECONDS - spent) * 1000.0));
    return true;
}

void WindowRunner::sleepUntilEventOr(double seconds) {
    // The frame after the sleep steps the world; until then it is as it was.
    sleptBudget_ = seconds;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, int(seconds * 1000.0))) handle(e);
}

void WindowRunner::runFrames(long frames) {
    for (long i = 0; i < frames && !closed_ && !world_->quitRequested(); ++i)
        if (!frame(Pace::Steady)) break;
}

bool WindowRunner::screenshot(const std::string& path, std::string& error) {
    renderer_->render(*world_);
    canvasChanged_ = true;
    return renderer_->screenshot(path, &error);
}

int WindowRunner::run(engine::World& world, const std::string& script, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    if (!window_ || !renderer_) {
        err << "trivia: the window is not open\n";
        return 1;
    }
    world_ = &world;
    std::deque<std::string> fileLines;
    std::shared_ptr<StdinLines> typed;
    if (script == "-") {
        typed = StdinLines::start(in);
    } else if (!script.empty()) {
        std::ifstream f(script);
        if (!f) {
            err << "trivia: cannot read the script \"" << script << "\"\n";
            return 1;
        }
        for (std::string line; std::getline(f, line);) fileLines.push_back(std::move(line));
    }
    ScriptMode mode = typed ? ScriptMode::KeepGoing : ScriptMode::StopOnError;

    engine::SpriteRef iconSprite = world.resources().sprite("ic_launcher");
    if (!iconSprite) iconSprite = world.resources().sprite(art::SPRITE_COIN);
    if (SDL_Surface* icon = iconOf(iconSprite)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    world.urlOpener = openLink;
    world.renderHook = [this] { canvasChanged_ = renderer_->renderIfChanged(*world_) || canvasChanged_; };
    Automation automation(world, *this, out);
    int status = 0;
    lastCounter_ = 0;
    while (!closed_ && !world.quitRequested()) {
        std::string line;
        bool have = false;
        if (!fileLines.empty()) {
            line = std::move(fileLines.front());
            fileLines.pop_front();
            have = true;
        } else if (typed) {
            have = typed->next(line);
        }
        if (have) {
            CommandOutcome o = automation.execute(line);
            if (o == CommandOutcome::Quit) break;
            if (o == CommandOutcome::Error && mode == ScriptMode::StopOnError) {
                status = 1;
                break;
            }
            continue;  // the next command right away; waits ran their own frames
        }
        frame(Pace::SleepWhenIdle);
    }
    world.renderHook = nullptr;
    world.urlOpener = nullptr;
    world_ = nullptr;
    return status;
}

}  // namespace app
