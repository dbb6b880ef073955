/*
 * Turns offer data into the texts shown on bank elements. Price and ShowLabel both go through
 * Localise, which returns the key behind an "@" when there is no localisation manager, so a text
 * is still shown. Null nodes and texts are skipped.
 */
#include "ui/shop/BankOfferTexts.h"

#include "economy/purchases/PriceUtilities.h"
#include "economy/purchases/StoreProducts.h"
#include "platform/store/IStore.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot::BankOfferTexts {

const char* LabelKey(BankLabelType label) {
    switch (label) {
    case BankLabelType::Undefined:
        return nullptr;
    case BankLabelType::MostPopular:
        return "coin_shop.most.popular";
    case BankLabelType::BestValue:
        return "coin_shop.best.value";
    }
    // Reached only by a value outside the enumerators, which then gets the best-value label.
    return "coin_shop.best.value";
}

std::string Localise(const LocalisationManager* localisation, const char* key) {
    return localisation != nullptr ? localisation->GetLocalization(key) : "@" + std::string(key);
}

// The configured price only decides whether the store is asked; its number is never shown. An
// empty answer from the store leads to the same fallback as a missing store.
std::string Price(const IStore* store, const std::string& productId, float configuredPrice,
                  const LocalisationManager* localisation) {
    std::string text;
    if (store != nullptr && StoreProducts::IsPriceUsable(configuredPrice)) {
        text = PriceUtilities::GetPriceString(*store, productId);
    }
    return text.empty() ? Localise(localisation, PRICE_UNAVAILABLE) : text;
}

// Without a label the old text stays in the hidden holder.
void ShowLabel(Node* holder, Text* text, BankLabelType label, const LocalisationManager* localisation) {
    const char* key = LabelKey(label);
    if (holder != nullptr) {
        holder->SetActive(key != nullptr);
    }
    if (text != nullptr && key != nullptr) {
        text->SetText(Localise(localisation, key));
    }
}

} // namespace twinspot::BankOfferTexts
