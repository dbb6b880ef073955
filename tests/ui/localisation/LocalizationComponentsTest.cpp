/*
 * Tests the components that keep a text element in step with the current language. A component
 * initialises on its first activation with a scene container available: it finds the localisation
 * manager, fills its text and from then on follows language changes. The tests therefore control
 * the order of three things: publishing the container, setting the key and activating the node.
 * Two variants are covered as well, one choosing between two keys and one filling placeholders.
 */
#include <gtest/gtest.h>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/frame/EngineContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Text.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/localisation/TextLocalizationComponentWithState.h"

namespace twinspot {
namespace {

// Text elements on a stage over a localisation manager with two languages; the main scene's container
// is handed over by Publish, as the composition does.
class LocalizationComponentsTest : public ::testing::Test {
protected:
    LocalizationComponentsTest() {
        content.WriteFile("Localisation/English.json",
                          R"({"play": "Play", "signed.in": "Signed in", "signed.out": "Sign in",
                              "round": "Round {0} of {1}"})");
        content.WriteFile("Localisation/Russian.json",
                          R"({"play": "Играть", "signed.in": "Вход выполнен", "signed.out": "Войти",
                              "round": "Раунд {0} из {1}"})");
        // The manager is ready and bound, but components cannot reach it until the engine is given
        // this container.
        manager->Initialize();
        container.BindInstance<LocalisationManager>(manager);
        root = stage.CreateRoot("Canvas");
    }
    // The scene's container becomes known to the engine, as the main scene's context does when it is made.
    void Publish() { engine.SetSceneContainer(&container); }

    // A text element reading initial, with a component of type T for key (added while the node is inactive).
    template <class T>
    T* Make(const std::string& key, Text*& text, const std::string& initial = "editor text") {
        // The node is inactive before the components are added, because activation triggers the
        // initialisation. The initial text and the key are thus in place first, and the caller
        // decides when to activate.
        Node* node = root->AddChild(key);
        node->SetActive(false);
        // Handed back through the reference parameter, since the function returns the localising
        // component.
        text = node->AddComponent<Text>();
        text->SetText(initial);
        T* component = node->AddComponent<T>();
        component->SetKey(key);
        return component;
    }

    test::TempFolder content;
    test::TempFolder data;
    MainThreadQueue queue;
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    std::shared_ptr<LocalisationManager> manager = std::make_shared<LocalisationManager>(
        std::make_shared<PlayerPrefs>(data.Path()), std::make_shared<Addressables>(content.Path(), queue), bus);
    // Declared before the engine, which receives its address, so the container is destroyed after
    // it.
    Container container;
    EngineContext engine;
    // A reference into the engine above, which must therefore be declared first.
    Stage& stage = engine.GetStage();
    Node* root = nullptr;
};

TEST_F(LocalizationComponentsTest, ActivationFillsTheTextAndALanguageChangeRefillsActiveAndInactiveOnes) {
    Publish();
    Text* shown = nullptr;
    Text* hidden = nullptr;
    Make<TextLocalizationComponent>("play", shown)->GetNode().SetActive(true);
    auto* later = Make<TextLocalizationComponent>("round", hidden);
    // Activated once to initialise it, then hidden, so it is inactive but already listening.
    later->GetNode().SetActive(true);
    later->GetNode().SetActive(false);
    EXPECT_EQ(shown->GetText(), "Play");
    EXPECT_EQ(hidden->GetText(), "Round {0} of {1}");

    manager->ChangeLanguage(Language::Russian);
    EXPECT_EQ(shown->GetText(), "Играть");
    EXPECT_EQ(hidden->GetText(), "Раунд {0} из {1}") << "an inactive initialised element follows too";
}

TEST_F(LocalizationComponentsTest, AnElementEnabledBeforeTheContainerExistsKeepsItsTextUntilEnabledAgain) {
    Text* text = nullptr;
    auto* component = Make<TextLocalizationComponent>("play", text);
    // No container has been published, so this activation leaves the component uninitialised and
    // its text alone.
    component->GetNode().SetActive(true);
    EXPECT_EQ(text->GetText(), "editor text");
    EXPECT_FALSE(component->WasInitialized());
    manager->ChangeLanguage(Language::Russian);
    EXPECT_EQ(text->GetText(), "editor text") << "not listening yet";

    Publish();
    // The node has to be switched off first, because the next attempt to initialise comes with a
    // new activation.
    component->GetNode().SetActive(false);
    component->GetNode().SetActive(true);
    // Russian, because the language changed while the component was not listening, and
    // initialising reads the current one.
    EXPECT_EQ(text->GetText(), "Играть");
}

TEST_F(LocalizationComponentsTest, ReactivationDoesNotRefillButAKeyChangeDoes) {
    Publish();
    Text* text = nullptr;
    auto* component = Make<TextLocalizationComponent>("play", text);
    component->GetNode().SetActive(true);
    // Stands for text written by other code, which a mere hide and show must not overwrite.
    text->SetText("changed by the screen");
    component->GetNode().SetActive(false);
    component->GetNode().SetActive(true);
    EXPECT_EQ(text->GetText(), "changed by the screen");

    component->ChangeLocalisationKey("signed.out");
    EXPECT_EQ(text->GetText(), "Sign in");
    // An unknown key goes through the manager's usual fallback, and the previous text does not
    // stay.
    component->ChangeLocalisationKey("no.such.key");
    EXPECT_EQ(text->GetText(), "@no.such.key");
}

TEST_F(LocalizationComponentsTest, AKeyChangedBeforeInitialisationShowsWhenTheElementBecomesActive) {
    Publish();
    Text* text = nullptr;
    auto* component = Make<TextLocalizationComponent>("play", text);
    // Before initialisation the new key is just remembered; the text is filled from it on
    // activation.
    component->ChangeLocalisationKey("signed.in");
    EXPECT_EQ(text->GetText(), "editor text");
    component->GetNode().SetActive(true);
    EXPECT_EQ(text->GetText(), "Signed in");
}

TEST_F(LocalizationComponentsTest, TheStateVariantShowsKey2WhenTheLastArgumentIsTrue) {
    Publish();
    Text* text = nullptr;
    auto* component = Make<TextLocalizationComponentWithState>("signed.out", text);
    component->SetKey2("signed.in");
    component->GetNode().SetActive(true);
    EXPECT_EQ(text->GetText(), "Sign in");
    struct Case {
        std::vector<bool> args;
        const char* text;
    };
    // The last argument decides and earlier ones are ignored: {false, true} gives the second key
    // and {true, false} the first. An empty list counts as false.
    for (const Case& c : {Case{{true}, "Signed in"}, Case{{false}, "Sign in"}, Case{{false, true}, "Signed in"},
                          Case{{true, false}, "Sign in"}, Case{{}, "Sign in"}}) {
        component->SetArguments(c.args);
        EXPECT_EQ(text->GetText(), c.text) << c.args.size();
    }
    // The loop ended with an empty list, so the true state is set again before the language
    // changes.
    component->SetArguments({true});
    manager->ChangeLanguage(Language::Russian);
    EXPECT_EQ(text->GetText(), "Вход выполнен") << "the state survives a language change";
}

TEST_F(LocalizationComponentsTest, TheParametersVariantFormatsItsTranslation) {
    Publish();
    Text* text = nullptr;
    auto* component = Make<StyledTextLocalizationComponentWithParameters>("round", text);
    component->GetNode().SetActive(true);
    EXPECT_EQ(text->GetText(), "Round {0} of {1}");
    // The arguments fill the placeholders by position, "2" for {0} and "3" for {1}, and they are
    // kept for the refill after the language change.
    component->SetArguments({"2", "3"});
    EXPECT_EQ(text->GetText(), "Round 2 of 3");
    manager->ChangeLanguage(Language::Russian);
    EXPECT_EQ(text->GetText(), "Раунд 2 из 3");
    component->SetArguments({});
    EXPECT_EQ(text->GetText(), "Раунд {0} из {1}") << "an empty list shows the translation unformatted";
    component->SetArguments({"1"});
    EXPECT_EQ(text->GetText(), "Раунд 1 из {1}") << "a placeholder beyond the arguments stays as written";
}

TEST_F(LocalizationComponentsTest, ADestroyedElementStopsFollowingTheLanguage) {
    Publish();
    Text* text = nullptr;
    auto* component = Make<TextLocalizationComponent>("play", text);
    component->GetNode().SetActive(true);
    // One listener before the destruction, so the zero below is a real change.
    ASSERT_EQ(manager->LocalisationChanged.Count(), 1u);
    Node::Destroy(&component->GetNode());
    // The count is checked after a frame has run, which gives the destruction time to take effect.
    stage.RunFrame();
    EXPECT_EQ(manager->LocalisationChanged.Count(), 0u);
    // Would call into the destroyed component if it were still registered.
    manager->ChangeLanguage(Language::Russian);
}

TEST_F(LocalizationComponentsTest, ACopyTakesTheKeyAndInitialisesOnItsOwn) {
    Publish();
    Text* text = nullptr;
    auto* component = Make<TextLocalizationComponent>("play", text);
    component->GetNode().SetActive(true);
    // The original is already initialised and listening. The copy must not take that state over as
    // its own, or it would never subscribe.
    Node* copy = Node::Instantiate(component->GetNode(), root);
    copy->SetActive(true);
    auto* copied = copy->GetComponent<TextLocalizationComponent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Key(), "play");
    manager->ChangeLanguage(Language::Russian);
    // The copy follows the change through its own subscription, and the original still follows
    // through the first one.
    EXPECT_EQ(copy->GetComponent<Text>()->GetText(), "Играть");
    EXPECT_EQ(text->GetText(), "Играть");
}

} // namespace
} // namespace twinspot
