#include <gtest/gtest.h>

#include "engine/base/Event.h"
#include "support/ExpectedError.h"

namespace engine {
namespace {

struct IDrinker {
    virtual ~IDrinker() = default;
    virtual void Sip(int amount) = 0;
};

struct Drinker : IDrinker, Object {
    void Sip(int amount) override { drunk += amount; }
    void Burp() { ++burps; }
    int drunk = 0;
    int burps = 0;
};

TEST(Ref, ReadsAsMissingOnceItsObjectIsGoneEvenWhenTheSlotIsReused) {
    auto drinker = std::make_unique<Drinker>();
    const Ref<IDrinker> byInterface = static_cast<IDrinker*>(drinker.get());
    const Ref<Drinker> byClass = byInterface.As<Drinker>();
    EXPECT_EQ(byInterface, byClass);

    drinker.reset();
    const Drinker successor;
    EXPECT_FALSE(byInterface);
    EXPECT_TRUE(byClass == nullptr);
    EXPECT_FALSE(byClass == &successor);
    EXPECT_THROW(byInterface->Sip(1), MissingReference);
}

TEST(Event, AddingTwiceFiresTwiceAndRemovalTakesOneMatch) {
    Event<int> poured;
    Drinker drinker;
    poured.Add(&drinker, &Drinker::Sip);
    poured.Add(&drinker, &Drinker::Sip);
    poured.Remove(&drinker, &Drinker::Burp);
    poured(1);
    poured.Remove(&drinker, &Drinker::Sip);
    poured.Add(&drinker, &Drinker::Burp);
    poured(10);
    EXPECT_EQ(drinker.drunk, 12);
    EXPECT_EQ(drinker.burps, 1);
}

TEST(Event, AHandlerMayRemoveItselfRaiseAgainAndDestroyTheRaiser) {
    auto event = std::make_unique<Event<int>>();
    Drinker first;
    std::string heard;
    event->Add(&first, [&](int depth) {
        event->RemoveAll(&first);
        (*event)(depth + 1);
        event.reset();
        heard += "first";
    });
    event->Add([&](int depth) { heard += std::to_string(depth); });
    (*event)(0);
    EXPECT_EQ(heard, "1first0");
}

TEST(Event, SkipsAListenerDestroyedMidRaiseAndGoesOnAfterAnException) {
    const test::ExpectedError expected("hiccup");
    Event<int> event;
    auto doomed = std::make_unique<Drinker>();
    Drinker last;
    event.Add([&] { doomed.reset(); });
    event.Add(doomed.get(), [] { FAIL(); });
    event.Add([] { throw std::runtime_error("hiccup"); });
    event.Add(&last, &Drinker::Sip);
    event(3);
    EXPECT_EQ(last.drunk, 3);
}

}  // namespace
}  // namespace engine
