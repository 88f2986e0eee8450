#include "events/EventRecord.h"

namespace lb::events {

bool EventRecord::Save() {
    if (_sink == nullptr) {
        return false;
    }
    if (!IsCoderNeed() && _sink->Exists(*this)) {
        return true;
    }
    if (!_sink->Write(*this)) {
        return false;
    }
    ClearDirty();
    return true;
}

}  // namespace lb::events
