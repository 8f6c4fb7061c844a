#pragma once
// The push subsystem's class-wide values (whether the client has started this run, the
// reminder schedule's times, the controller's reference) put back as a program start has them.
// The app id the app sets from its settings (PushAppIds::Override) is a run setting and stays.
// For a fresh run in the same process (tests, the headless runners); call it while no world of
// an earlier run is alive.
namespace game {

void resetPushClassValues();

}  // namespace game
