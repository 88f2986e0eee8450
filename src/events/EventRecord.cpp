/*
 * Saves an event record through the sink bound to it and decodes integer arrays; without a sink a
 * save counts as failed.
 */
#include "events/EventRecord.h"

namespace lb::events {

bool EventRecord::Save() {
    if (_sink == nullptr) {
        return false;
    }
    // The dirty test comes first, so a changed record is written without asking the sink about its
    // file.
    if (!IsCoderNeed() && _sink->Exists(*this)) {
        return true;
    }
    if (!_sink->Write(*this)) {
        return false;
    }
    ClearDirty();
    return true;
}

std::vector<int> DecodeIntArray(const VTDecoder& decoder, std::string_view key) {
    std::vector<int> values;
    const JsonData* node = decoder.Node() == nullptr ? nullptr : decoder.Node()->Find(key);
    if (const JsonElements* items = node == nullptr ? nullptr : node->TryGetArray()) {
        for (const auto& item : *items) {
            values.push_back(VTDecoder::GetIntValue(item.get(), 0));
        }
    }
    return values;
}

}  // namespace lb::events
