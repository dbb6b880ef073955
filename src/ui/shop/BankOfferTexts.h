#pragma once

#include <string>

#include "configs/ConfigRecords.h"

namespace twinspot {

class IStore;
class LocalisationManager;
class Node;
class Text;

// Texts the bank's offer elements share.
namespace BankOfferTexts {

inline constexpr const char* PRICE_UNAVAILABLE = "shop.price.unavailable";

// The label's localisation key, or null for no label.
const char* LabelKey(BankLabelType label);
// The store's price text of the product, or the localised "unavailable" text when the offer has no usable
// price or the store does not know the product.
std::string Price(const IStore* store, const std::string& productId, float configuredPrice,
                  const LocalisationManager* localisation);
std::string Localise(const LocalisationManager* localisation, const char* key);
// Shows the label's holder only for an offer with a label, and writes the label's text into it.
void ShowLabel(Node* holder, Text* text, BankLabelType label, const LocalisationManager* localisation);

} // namespace BankOfferTexts
} // namespace twinspot
