#pragma once
// State that a layer above the model keeps about one collection (the
// analysis: statistics, islands, the island view), held by the collection so
// that it ends with it. The model knows nothing of what is attached; it only
// owns it and frees it with the collection.
namespace kinloom {

class WCollectionAttachment {
public:
    WCollectionAttachment() = default;
    virtual ~WCollectionAttachment() = default;
    WCollectionAttachment(const WCollectionAttachment&) = delete;
    WCollectionAttachment& operator=(const WCollectionAttachment&) = delete;
};

} // namespace kinloom
