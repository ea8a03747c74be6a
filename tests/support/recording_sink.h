#pragma once
// A message sink that records every box and answers with a scripted reply.
#include <deque>
#include <string>
#include <vector>

#include "messages/message_sink.h"

namespace kyv::testing {

class recording_sink : public message_sink {
  public:
    int show(const message_box& box) override;

    std::vector<message_box> boxes;
    std::deque<int> replies; // returned in order; 1 (confirmed) once empty

    std::vector<std::string> titles() const;
    std::vector<std::string> texts() const;
};

// Joins lines with the CR (character 13) that message texts use.
std::string cr_join(const std::vector<std::string>& lines);

} // namespace kyv::testing
