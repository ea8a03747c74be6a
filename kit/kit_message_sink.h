#pragma once
// The Qt-free core's message boxes, shown through the kit.
#include "kit/kit.h"
#include "messages/message_sink.h"

namespace kyv::kit {

class kit_message_sink : public message_sink {
  public:
    explicit kit_message_sink(window_kit& kit) : kit_(kit) {}
    int show(const message_box& box) override { return kit_.message_box(box); }

  private:
    window_kit& kit_;
};

} // namespace kyv::kit
