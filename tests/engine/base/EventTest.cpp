#include <utility>

#include <gtest/gtest.h>

#include "engine/base/BoundMethod.h"
#include "engine/base/Event.h"
#include "support/AllocationCounter.h"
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

TEST(Ref, AnEmptyReferenceReadsAsMissingAndADestroyedOnesHandleAsDeadOnceItsSlotIsTakenAgain) {
    const Ref<Drinker> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(ObjectHandle{}.IsAlive());
    EXPECT_THROW(*empty, MissingReference);

    auto first = std::make_unique<Drinker>();
    const ObjectHandle gone = first->Handle();
    EXPECT_TRUE(gone.IsAlive());
    first.reset();
    const Drinker successor;
    EXPECT_EQ(successor.Handle().slot, gone.slot);
    EXPECT_FALSE(gone.IsAlive());
    EXPECT_EQ(gone.Get(), nullptr);
    EXPECT_TRUE(successor.Handle().IsAlive());
    EXPECT_EQ(successor.Handle().Get(), &successor);
}

struct IPourer {
    virtual ~IPourer() = default;
    int poured = 0;
};
struct Barman : Object, IDrinker, IPourer {
    void Sip(int) override {}
};
struct HeadBarman : Barman {};
struct Pourer : IPourer, Object {};

// A cast is worked out once for each class and kept, so the second round of each comes from what was kept: each must
// land on the interface's own place in its object, which lies elsewhere in each class, or on none.
TEST(Ref, FindsAnInterfaceWhereEachClassHasItAndNoneWhereItHasNone) {
    const Barman barman;
    const HeadBarman head;
    const Pourer pourer;
    const Drinker drinker;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Ref<Object>(const_cast<Barman*>(&barman)).As<IPourer>().Get(), static_cast<const IPourer*>(&barman));
        EXPECT_EQ(Ref<Object>(const_cast<HeadBarman*>(&head)).As<IPourer>().Get(), static_cast<const IPourer*>(&head));
        EXPECT_EQ(Ref<Object>(const_cast<HeadBarman*>(&head)).As<Barman>().Get(), &head);
        EXPECT_EQ(Ref<Object>(const_cast<Pourer*>(&pourer)).As<IPourer>().Get(), static_cast<const IPourer*>(&pourer));
        EXPECT_EQ(Ref<Object>(const_cast<Pourer*>(&pourer)).As<IDrinker>().Get(), nullptr);
        EXPECT_EQ(Ref<Object>(const_cast<Drinker*>(&drinker)).As<IPourer>().Get(), nullptr);
        EXPECT_EQ(Ref<Object>(const_cast<Drinker*>(&drinker)).As<HeadBarman>().Get(), nullptr);
        // And back from an interface to the object that holds it.
        EXPECT_EQ(HandleOf(static_cast<const IPourer*>(&pourer)), pourer.Handle());
        EXPECT_EQ(HandleOf(static_cast<const IPourer*>(&head)), head.Handle());
        EXPECT_EQ(HandleOf(static_cast<const IDrinker*>(&drinker)), drinker.Handle());
    }
}

/// Stands in for as many classes as a busy frame asks casts of.
template <int N>
struct Kind {};

int castsWorkedOut = 0;
void* CountedCast(void* address) {
    ++castsWorkedOut;
    return address;
}

template <int... N>
void CastEachKind(std::integer_sequence<int, N...>) {
    int object = 0;
    (detail::CastByClass(&object, typeid(Kind<N>), typeid(Object), typeid(IPourer), CountedCast), ...);
}

// A hundred classes asked in turn, as a blast asks of the bodies it meets, fit what is kept: a second round works
// none out again, wherever the classes happen to lie.
TEST(Ref, KeepsTheCastsOfAHundredClassesAskedInTurn) {
    constexpr auto kinds = std::make_integer_sequence<int, 100>();
    CastEachKind(kinds);
    castsWorkedOut = 0;
    CastEachKind(kinds);
    EXPECT_EQ(castsWorkedOut, 0);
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

TEST(Event, ListeningCanBeSwitchedOnAndOffByAFlag) {
    Event<int> poured;
    Drinker drinker;
    poured.SetListening(true, &drinker, &Drinker::Sip);
    poured(1);
    poured.SetListening(false, &drinker, &Drinker::Sip);
    poured(10);
    EXPECT_EQ(drinker.drunk, 1);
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

TEST(Event, ARaiseCallsTheListAsItBeganWhileListenersComeAndGo) {
    Event<int> event;
    Drinker gone, kept, late;
    std::string heard;
    event.Add(&kept, [&](int depth) {
        heard += "kept" + std::to_string(depth) + " ";
        if (depth > 0) return;
        event.RemoveAll(&gone);
        event.Add(&late, [&](int depth) { heard += "late" + std::to_string(depth) + " "; });
        event(depth + 1);
    });
    event.Add(&gone, [&](int depth) { heard += "gone" + std::to_string(depth) + " "; });
    event(0);
    EXPECT_EQ(heard, "kept0 kept1 late1 gone0 ");
    heard.clear();
    event(5);
    EXPECT_EQ(heard, "kept5 late5 ");
}

/// Lets go of the event as it hears it, and takes it up again with another of its methods.
struct Juggler : Object {
    explicit Juggler(Event<int>& event) : event(event) {}
    void Drop(int) {
        event.Remove(this, &Juggler::Drop);
        event.Add(this, &Juggler::Catch);
    }
    void Catch(int) {
        event.Remove(this, &Juggler::Catch);
        event.Add(this, &Juggler::Drop);
    }
    Event<int>& event;
};

TEST(Event, ListenersThatComeAndGoNeedNoNewMemoryOnceTheListsHaveGoneRound) {
    for (const int listeners : {1, 3}) {
        Event<int> event;
        std::vector<std::unique_ptr<Juggler>> jugglers;
        for (int i = 0; i < listeners; ++i) jugglers.push_back(std::make_unique<Juggler>(event));
        for (const auto& juggler : jugglers) event.Add(juggler.get(), &Juggler::Drop);
        event(0);
        // Changed during a raise, a list is copied into one that another raise let go.
        const test::AllocationCounter raising;
        for (int round = 1; round < 5; ++round) event(round);
        EXPECT_EQ(raising.Count(), 0) << listeners << " listeners";

        // An event heard for the first time takes the list that another has let go, with its room.
        Drinker drinker;
        std::optional<Event<int>> earlier(std::in_place);
        for (int i = 0; i < listeners; ++i) earlier->Add(&drinker, &Drinker::Sip);
        earlier.reset();
        Event<int> later;
        const test::AllocationCounter listening;
        for (int i = 0; i < listeners; ++i) later.Add(&drinker, &Drinker::Sip);
        EXPECT_EQ(listening.Count(), 0) << listeners << " listeners";
        later(1);
        EXPECT_EQ(drinker.drunk, listeners);
    }
}

TEST(Event, AnEventHeardByManyTakesTheRoomThatTheLastOneLeftWhicheverItIs) {
    // Each evening one of many events is heard by a crowd and the others by one each, and they are made and dropped
    // in an order that hands the crowd's list to one of the others.
    constexpr int Events = 40;
    constexpr int Crowd = 100;
    std::vector<Drinker> drinkers(Crowd);
    auto evening = [&](int loud) {
        std::vector<Event<int>> events(Events);
        for (int i = 0; i < Events; ++i) {
            if (i != loud) events[i].Add(&drinkers[0], &Drinker::Sip);
        }
        for (Drinker& drinker : drinkers) events[loud].Add(&drinker, &Drinker::Sip);
        events[loud](1);
    };
    evening(Events - 1);
    for (int loud = 0; loud < 8; ++loud) {
        const test::AllocationCounter listening;
        evening(loud);
        EXPECT_EQ(listening.Count(), 1) << "evening " << loud;  // the vector of events
    }
    EXPECT_EQ(drinkers[Crowd - 1].drunk, 9);
}

TEST(Event, EventsHeardOneMoreAtATimeTakeNewMemoryOnlyNowAndThen) {
    // More events are heard at once than ever before in this program, one more at a time, as an evening fills up.
    constexpr int Events = 5000;
    std::vector<Event<int>> events(Events);
    Drinker drinker;
    int listeningThatTookMemory = 0;
    for (Event<int>& event : events) {
        const test::AllocationCounter listening;
        event.Add(&drinker, &Drinker::Sip);
        if (listening.Count() > 0) ++listeningThatTookMemory;
    }
    EXPECT_LE(listeningThatTookMemory, 60);
    for (Event<int>& event : events) event(1);
    EXPECT_EQ(drinker.drunk, Events);
}

TEST(Event, AMethodBoundToAnArgumentIsCalledWithItAndGoesWithItsOwner) {
    struct Waiter : Object {
        void Empty(Ref<Drinker> glass) { emptied.push_back(glass.Get()); }
        std::vector<const Drinker*> emptied;
    };
    auto waiter = std::make_unique<Waiter>();
    waiter->emptied.reserve(1);
    Drinker glass;
    Event<int> event;
    event.Add(&glass, &Drinker::Sip);
    const test::AllocationCounter allocations;
    Delegate<int> bound = BindArgument<int>(*waiter, &Waiter::Empty, glass);
    EXPECT_EQ(allocations.Count(), 0);
    event.AddErased(std::move(bound));
    event(1);
    EXPECT_EQ(waiter->emptied, std::vector<const Drinker*>{&glass});
    waiter.reset();
    event(2);
    EXPECT_EQ(glass.drunk, 3);
}

}  // namespace
}  // namespace engine
