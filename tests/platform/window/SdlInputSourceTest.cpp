/*
 * Feeds hand-made SDL events to an SdlInputSource and checks the game events that a poll hands
 * out. Mouse and touch are merged into one pointer, whose position is in pixels with the origin at
 * the bottom left, while every real finger is also reported by itself. Feed is given the screen's
 * measures along with each event; Poll then returns what has gathered, once. The tables build
 * their input and expected output with small helpers, and a separate test covers how the picture
 * is fitted into the screen that full-screen positions depend on.
 */
#include <string>
#include <vector>

#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include "platform/window/SdlInputSource.h"

namespace gb {
namespace {

using Type = InputEvent::Type;

// A window of 640x360 points drawn at 1280x720 pixels (a high-density screen), so that every
// case also checks the point-to-pixel scale.
const SdlInputSource::Screen kScreen{{640, 360}, {1280, 720}};
// Any id other than SDL_TOUCH_MOUSEID counts as a real mouse.
constexpr Uint32 kMouse = 0;
// Any id other than SDL_MOUSE_TOUCHID counts as a real touch device.
constexpr SDL_TouchID kTouchScreen = 7;

// Mouse positions are in window points from the top left, as SDL gives them, so the point (10, 20)
// is the pixel (20, 680) on kScreen: 10 * 2 across and 720 - 20 * 2 up.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = kMouse) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = kMouse) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window from the top left, not points: (0.25, 0.75) on
// kScreen is the pixel (320, 180), from 0.25 * 1280 and 0.25 * 720.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = kTouchScreen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 marks a key press that the keyboard sent by itself while the key was held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

// An expected pointer event, which has no key; the helper below makes a key event, which has its
// position at zero.
InputEvent P(Type type, float x, float y) { return {type, {x, y}, Key::Unknown}; }
InputEvent K(Type type, Key key) { return {type, {0, 0}, key}; }

std::string Describe(const std::vector<InputEvent>& events) {
  // Indexed by the number of the event's type, so the names must stay in the order of
  // InputEvent::Type, and a new type needs a name here before it can be printed.
  static const char* const kNames[] = {"PointerDown", "PointerMove", "PointerUp", "KeyDown", "KeyUp", "FingerDown", "FingerUp"};
  std::string out;
  for (const InputEvent& e : events)
    out += std::string(kNames[static_cast<int>(e.type)]) + "(" + std::to_string(e.position.x) + "," +
           std::to_string(e.position.y) + ",key " + std::to_string(static_cast<int>(e.key)) + ") ";
  return out;
}

bool IsFinger(const InputEvent& e) { return e.type == Type::FingerDown || e.type == Type::FingerUp; }

// The pointer and key events of a poll (the finger counts have a test of their own).
void PollPointerAndKeys(SdlInputSource& source, int frame, std::vector<InputEvent>& out) {
  source.Poll(frame, out);
  // Finger events arrive in the same poll as the pointer events of a touch, and would otherwise
  // have to be listed in every touch case.
  std::erase_if(out, IsFinger);
}

// One row: the SDL events fed in order to a new source, and all the pointer and key events that a
// single poll must then give.
struct TranslationCase {
  const char* name;
  std::vector<SDL_Event> in;
  std::vector<InputEvent> out;
};

TEST(SdlInputSource, TranslatesSdlEventsIntoOnePointerAndOurKeys) {
  // In the mouse and finger row the finger holds the pointer first, so the mouse's press, motion
  // and release give nothing. Once the finger is up, the mouse's press at the top left gives (0,
  // 720), and as the mouse is still down, finger 3 gives nothing. In the touch row the mouse
  // events are the same touch seen twice: the point (160, 270) is the finger's pixel (320, 180)
  // before the flip of y.
  const std::vector<TranslationCase> cases = {
      {"left button: points to pixels, y flipped to the bottom-left origin",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseMotion(100, 0), MouseButton(SDL_MOUSEBUTTONUP, 640, 360)},
       {P(Type::PointerDown, 20, 680), P(Type::PointerMove, 200, 720), P(Type::PointerUp, 1280, 0)}},
      {"other buttons are not the pointer",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 10, 20, SDL_BUTTON_RIGHT)},
       {}},
      {"a touch and the mouse events SDL synthesises from it make one press, drag and release",
       {Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), MouseButton(SDL_MOUSEBUTTONDOWN, 160, 270, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), MouseMotion(320, 180, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 1, 1.0f, 0.0f), MouseButton(SDL_MOUSEBUTTONUP, 640, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
       {P(Type::PointerDown, 320, 180), P(Type::PointerMove, 640, 360), P(Type::PointerUp, 1280, 720)}},
      {"touches SDL synthesises from the mouse are dropped",
       {Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
       {}},
      {"only the first finger drives the pointer",
       {Finger(SDL_FINGERDOWN, 1, 0.0f, 1.0f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 2, 0.6f, 0.6f),
        Finger(SDL_FINGERUP, 2, 0.6f, 0.6f), Finger(SDL_FINGERUP, 1, 0.0f, 1.0f)},
       {P(Type::PointerDown, 0, 0), P(Type::PointerUp, 0, 0)}},
      {"a real mouse cannot take the pointer from a finger, nor a finger from the mouse",
       {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), MouseMotion(1, 1),
        MouseButton(SDL_MOUSEBUTTONUP, 0, 0), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0),
        Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
       {P(Type::PointerDown, 640, 360), P(Type::PointerUp, 640, 360), P(Type::PointerDown, 0, 720)}},
      {"keys: key codes to our keys, auto-repeat and unmapped keys dropped",
       {KeyEvent(SDL_KEYDOWN, SDLK_w), KeyEvent(SDL_KEYDOWN, SDLK_w, 1), KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK),
        KeyEvent(SDL_KEYDOWN, SDLK_BACKQUOTE), KeyEvent(SDL_KEYUP, SDLK_w), KeyEvent(SDL_KEYUP, SDLK_7),
        KeyEvent(SDL_KEYUP, SDLK_F12)},
       {K(Type::KeyDown, Key::W), K(Type::KeyDown, Key::BackQuote), K(Type::KeyUp, Key::W), K(Type::KeyUp, Key::Digit7),
        K(Type::KeyUp, Key::F12)}},
  };
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new source for each row, because a row may end with the pointer still held, which would
    // block the first press of the next.
    SdlInputSource source;
    for (const SDL_Event& e : c.in) source.Feed(e, kScreen);
    std::vector<InputEvent> out;
    PollPointerAndKeys(source, 1, out);
    EXPECT_EQ(out, c.out) << "got " << Describe(out) << "\nwant " << Describe(c.out);
    out.clear();
    source.Poll(2, out);
    EXPECT_TRUE(out.empty()) << "events are handed out once";
  }
}

// Every real finger is counted, the pointer's and the others', on the picture or not; touches SDL
// makes from the mouse are not fingers.
TEST(SdlInputSource, ReportsEveryFingerDownAndUp) {
  SdlInputSource source;
  // Seven events give five reports: the motion and the touch made from the mouse add none. Finger
  // 2 goes up before finger 1, and the order and SDL's finger ids must both be kept. Finger 3 is
  // never lifted, so no up is reported for it.
  for (const SDL_Event& e : {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f),
                             Finger(SDL_FINGERMOTION, 2, 0.3f, 0.3f), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                             Finger(SDL_FINGERDOWN, 3, 0.9f, 0.9f), Finger(SDL_FINGERUP, 2, 0.3f, 0.3f),
                             Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)})
    source.Feed(e, kScreen);
  std::vector<InputEvent> out;
  source.Poll(1, out);
  std::vector<std::pair<Type, long long>> fingers;
  for (const InputEvent& e : out)
    if (IsFinger(e)) fingers.emplace_back(e.type, e.finger);
  EXPECT_EQ(fingers, (std::vector<std::pair<Type, long long>>{
                         {Type::FingerDown, 1}, {Type::FingerDown, 2}, {Type::FingerDown, 3}, {Type::FingerUp, 2}, {Type::FingerUp, 1}}));
}

TEST(Picture, FitsTheLargestCentredRectangleOfItsShape) {
  struct Case {
    glm::ivec2 drawable, shape;
    PictureRect want;
  };
  // For the first row the height decides: 720 * 540 / 960 = 405 wide, and the 875 pixels left over
  // give a left bar of 437.5, cut to 437. In the second row the width of 562.5 is rounded to 563,
  // and (1000 - 563) / 2 = 218.5 is cut to 218. When the remainder is odd, the bar on the far side
  // is one pixel larger.
  const std::vector<Case> cases = {
      {{1280, 720}, {540, 960}, {{437, 0}, {405, 720}}},     // portrait on landscape: bars left and right
      {{1000, 1000}, {540, 960}, {{218, 0}, {563, 1000}}},   // rounded to the nearest pixel
      {{720, 1280}, {1280, 720}, {{0, 437}, {720, 405}}},    // landscape on portrait: above and below
      {{540, 960}, {540, 960}, {{0, 0}, {540, 960}}},        // the same shape: no bars
      {{1080, 1920}, {540, 960}, {{0, 0}, {1080, 1920}}},    // the same shape, larger
      {{0, 0}, {540, 960}, {{0, 0}, {0, 0}}},                // a minimised window
      {{800, 600}, {0, 960}, {{0, 0}, {800, 600}}},          // no shape: all of it
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPicture(c.drawable, c.shape), c.want) << c.drawable.x << "x" << c.drawable.y;
}

TEST(SdlInputSource, InFullScreenPositionsAreInThePictureAndPressesOnTheBarsAreNotTheGames) {
  // The 640x360-point window of kScreen gone full screen with a 540x960 picture: 405x720
  // pixels from x 437.
  SdlInputSource::Screen screen = kScreen;
  screen.picture = FitPicture(screen.pixels, {540, 960});
  // The positions expected below are worked out from this rectangle, so the test stops here if it
  // differs.
  ASSERT_EQ(screen.picture, (PictureRect{{437, 0}, {405, 720}}));
  // Positions count from the picture's corner: the point (320, 180) is the pixel (640, 360), and
  // 640 - 437 = 203. A drag that leaves the picture is held to its edge, so pixel 1200 gives 405
  // and pixel 20 gives 0. A press on a bar gives neither a press nor a release: finger 1 at pixel
  // 128 is passed over, and finger 2 can then become the pointer.
  const std::vector<TranslationCase> cases = {
      {"a click on a bar is nobody's; one on the picture is, and its drag stays on the picture",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 180), MouseButton(SDL_MOUSEBUTTONUP, 100, 180),
        MouseButton(SDL_MOUSEBUTTONDOWN, 320, 180), MouseMotion(600, 0), MouseButton(SDL_MOUSEBUTTONUP, 10, 360)},
       {P(Type::PointerDown, 203, 360), P(Type::PointerMove, 405, 720), P(Type::PointerUp, 0, 0)}},
      {"the picture's edges are on it",
       {MouseButton(SDL_MOUSEBUTTONDOWN, 219, 0), MouseButton(SDL_MOUSEBUTTONUP, 219, 0)},
       {P(Type::PointerDown, 1, 720), P(Type::PointerUp, 1, 720)}},
      {"touch likewise",
       {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f), Finger(SDL_FINGERUP, 1, 0.1f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 2, 0.95f, 0.5f)},
       {P(Type::PointerDown, 203, 360), P(Type::PointerUp, 405, 360)}},
  };
  for (const TranslationCase& c : cases) {
    SCOPED_TRACE(c.name);
    SdlInputSource source;
    // The screen is handed over with each event, so it is the picture's rectangle given here that
    // decides whether a press is on a bar.
    for (const SDL_Event& e : c.in) source.Feed(e, screen);
    std::vector<InputEvent> out;
    PollPointerAndKeys(source, 1, out);
    EXPECT_EQ(out, c.out) << "got " << Describe(out) << "\nwant " << Describe(c.out);
  }
}

}  // namespace
}  // namespace gb
