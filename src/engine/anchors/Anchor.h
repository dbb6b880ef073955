#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace twinspot {

// Registers its node in the AnchorSystem while active, under its id (or "{id}_{n}" when the id is taken).
class Anchor final : public ComponentOf<Anchor> {
public:
    Anchor() = default;
    explicit Anchor(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }
    // The id it is registered under (empty while not registered).
    const std::string& ModifiedId() const { return _modifiedID; }
    void SetId(std::string id);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RegisterSelf();

    std::string _id;
    std::string _modifiedID;
};

} // namespace twinspot
