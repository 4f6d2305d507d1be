#pragma once

#include <functional>

#include "hosts/printer/DeviceWait.h"

// A host's wait for a device that counts how often it is asked to wait.
struct CountingWait final : DeviceWait {
  void Waiting() override {
    ++Waits;
    if (OnWait) OnWait();
  }
  void DoneWaiting() override { ++Dones; }

  int Waits = 0;
  int Dones = 0;
  std::function<void()> OnWait;
};
