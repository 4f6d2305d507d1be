/*
 * Plays a string of keys through a watched headless machine, checking the state in the watch
 * callback, then the exit code, output and key count once the run returns. A parameter limit and a
 * drawing limit can each end the input early; both set one shared flag, which waives the final key
 * count.
 */
#include "BoundedSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "WatchedMachine.h"

namespace {

constexpr int16_t MostInvis = 300;
constexpr int16_t MostVisible = 40;
// The surface calls its drawing hook once every 4,096 operations.
constexpr int MostDrawingHooks = 64;
// The first printout goes out whole, the second fails inside its raster, later
// ones meet a printer that is not ready.
constexpr uint64_t PrinterCapacity = 230000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "broken invariant: %s\n", what.c_str());
  std::abort();
}

}  // namespace

void RunBoundedSession(std::string_view keys) {
  WatchedMachine machine{std::string(keys), PrinterCapacity};
  bool cut = false;
  machine.Watch([&](int) {
    const Zor& zor = machine.State();
    if (const std::string fault = ParameterFault(zor.Params); !fault.empty()) Fail(fault);
    if (zor.MaxX != 639 || zor.MaxY != 479) Fail("MaxX or MaxY changed");
    if (!cut && (zor.Params.Invis > MostInvis || zor.Params.Visible > MostVisible)) {
      cut = true;
      machine.EndInputHere();
    }
  });
  int hooks = 0;
  machine.Screen().SetDrawingHook([&] {
    // At 4,096 operations a hook, the 64th call comes at 262,144; testing for equality ends the
    // input here only once.
    if (++hooks == MostDrawingHooks) {
      cut = true;
      machine.EndInputHere();
    }
  });

  const int code = machine.Run();
  const int reads = machine.KeyReads();
  if (code == 0) {
    const char last = reads > 0 ? keys[reads - 1] : '\0';
    if (last != 'Q' && last != 'q') Fail("exit code 0 without Q on the title screen");
    if (machine.Screen().IsOpen()) Fail("graphics left open after Q");
    if (!machine.Out().empty()) Fail("output after Q");
  } else if (code == 255) {
    if (machine.Out() != "^C\n") Fail("the end of the keys did not write ^C");
    // The read that finds no key left counts too: three keys played to their end make four reads.
    if (!cut && reads != static_cast<int>(keys.size()) + 1) Fail("a key was never read");
  } else {
    Fail("exit code " + std::to_string(code));
  }
}
