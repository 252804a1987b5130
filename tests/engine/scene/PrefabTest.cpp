/*
 * Checks how JSON content becomes scene objects: prefabs placed in others or derived from them,
 * references and event bindings between their objects, clones, and the errors that bad content
 * raises. The fixture writes a small lamp prefab that most tests start from. They then spawn text
 * that uses it, or load and instantiate a prefab, and look at the resulting objects through their
 * Probe components.
 */
#include "Probe.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scenes.h"

namespace engine::test {
namespace {

class Prefabs : public SceneTest {
protected:
    Prefabs() {
        // Inside this file "/" is the lamp's own root. The bulb therefore refers to the root's
        // Probe, and poking the bulb sets the root's number, which starts at 1 while the bulb's is
        // 2.
        WriteContent("prefabs/lamp.json", R"({"layer": "Pickups", "components": {"Probe": {"number": 1}}, "children": {
            "Bulb": {"components": {"Probe": {"other": "/", "number": 2, "onPoked": "/:Probe.SetNumber"}}},
            "Shade": {}}})");
    }
};

TEST_F(Prefabs, NestDeriveAndOverrideWithReferencesKeptWithinTheirFile) {
    // Only the bulb's number is overridden, from 2 to 20; its reference and binding still come
    // from the lamp, and null takes the shade away.
    WriteContent("prefabs/big_lamp.json", R"({"prefab": "prefabs/lamp", "scale": 2,
        "children": {"Bulb": {"components": {"Probe": {"number": 20}}}, "Shade": null}})");
    const SceneObject& room = Spawn(R"({"children": {
        "Left": {"prefab": "prefabs/lamp", "components": {"Probe": {"other": "/Right/Bulb"}}},
        "Right": {"prefab": "prefabs/big_lamp"}}})");

    const Ref<Probe> bulb = room.Find("Right/Bulb")->GetComponent<Probe>();
    EXPECT_EQ(bulb->number, 20);
    // The bulb's "/" was written in the lamp's file, so it means the lamp placed as Right and not
    // the room. In Left's override the same sign is written in the room's text, and there it means
    // the room.
    EXPECT_EQ(&bulb->other->Owner(), room.Find("Right").Get());
    // Neither file gives the bulb a layer, so it has the one set on the lamp's root.
    EXPECT_EQ(bulb->Owner().Layer(), Layers::Index("Pickups"));
    EXPECT_EQ(room.Find("Left")->GetComponent<Probe>()->other, bulb);
    EXPECT_TRUE(room.Find("Left/Shade") && !room.Find("Right/Shade"));
}

TEST_F(Prefabs, OneWrittenInPlaceOverAnotherIsNamedAfterIt) {
    WriteContent("prefabs/lamps.json", R"({"desk": {"prefab": "prefabs/lamp"}})");
    // The name is the last part of the prefab's path, or what follows "#" when one entry of a file
    // is picked; with no prefab it falls back to "Object".
    EXPECT_EQ(Spawn(R"({"prefab": "prefabs/lamp", "scale": 2})").Name(), "lamp");
    EXPECT_EQ(Spawn(R"({"prefab": "prefabs/lamps#desk", "components": {"Probe": {"number": 3}}})").Name(), "desk");
    EXPECT_EQ(Spawn(R"({"components": {"Probe": {}}})").Name(), "Object");
}

TEST_F(Prefabs, ACloneHasLiveSettingsWithInnerReferencesAndBindingsRemapped) {
    const SceneObject& lamp = Instantiate(*Assets::Load<Prefab>("prefabs/lamp"));
    Probe& outsider = NewProbe("Outsider");
    lamp.GetComponent<Probe>()->other = outsider;

    const SceneObject& copy = lamp.Clone();
    // The copied bulb's binding must lead to the copy's root: that one becomes 7 and the first
    // lamp's stays 1. The reference to the outsider has no counterpart in the copy and is kept as
    // it is.
    copy.Find("Bulb")->GetComponent<Probe>()->OnPoked(7);
    EXPECT_EQ(copy.GetComponent<Probe>()->number, 7);
    EXPECT_EQ(lamp.GetComponent<Probe>()->number, 1);
    EXPECT_EQ(copy.GetComponent<Probe>()->other, &outsider);
    EXPECT_EQ(copy.Find("Bulb")->GetComponent<Probe>()->other, copy.GetComponent<Probe>());
}

TEST_F(Prefabs, AReferenceMarkedAsMayBeMissingIsLeftEmptyWhenItsObjectIsNotThere) {
    const SceneObject& room = Spawn(R"({"children": {
        "Here": {"prefab": "prefabs/lamp", "components": {"Probe": {"other": "?/Gone:Probe"}}},
        "There": {"prefab": "prefabs/lamp", "components": {"Probe": {"other": "?/Here/Bulb:Probe"}}}}})");
    // A leading "?" lets a reference to an absent object pass as null, but one whose object is
    // there is still resolved.
    EXPECT_EQ(room.Find("Here")->GetComponent<Probe>()->other, nullptr);
    EXPECT_EQ(room.Find("There")->GetComponent<Probe>()->other, room.Find("Here/Bulb")->GetComponent<Probe>());
}

TEST_F(Prefabs, BadContentNamesFileObjectAndFieldAndLeavesNothingBehind) {
    // Each pair holds the text of child A and how the error must go on after "prefabs/bad.json:
    // children.". The root is named "bad" after its file, which is why ".." from A is reported as
    // "bad has no Probe", and naming prefabs/bad inside itself makes the cycle.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"components": {"Porbe": {}}})", "A.components.Porbe: unknown type"},
        {R"({"components": {"Probe": {"numbr": 1}}})", "A.components.Probe.numbr: Probe has no setting"},
        {R"({"components": {"Probe": {"number": "1"}}})", "A.components.Probe.number: expected a whole number"},
        {R"({"components": {"Probe": {"other": "../B"}}})", "A.components.Probe.other: there is no object"},
        {R"({"components": {"Probe": {"other": ".."}}})", "A.components.Probe.other: bad has no Probe"},
        {R"({"components": {"Probe": {"other": "?..:Nope"}}})", "A.components.Probe.other: bad has no Nope"},
        {R"({"components": {"Probe": {"onPoked": ".:Probe.Nope"}}})", "A.components.Probe.onPoked: Probe offers no"},
        {R"({"components": {"Probe": {"onPoked": ".:SetActive"}}})", "A.components.Probe.onPoked: the event has no"},
        {R"({"components": {"Probe": 5}})", "A.components.Probe: expected an object"},
        {R"({"layer": "Roof"})", "A.layer: config/layers.json has no layer"},
        {R"({"postion": 1})", "A.postion: unknown key"},
        {R"({"tag": "a", "tag": "b"})", "A.tag: this key is given twice"},
        {R"({"prefab": "prefabs/none"})", "A.prefab: there is no asset"},
        {R"({"prefab": "prefabs/bad"})", "A.prefab: prefab cycle"},
        {R"({"components": {"Pro)", "A.components: parse error"},
    };
    for (const auto& [object, expected] : cases) {
        // All cases share one path, so the engine is restarted before the file is written anew.
        Restart();
        WriteContent("prefabs/bad.json", R"({"children": {"A": )" + object + "}}");
        try {
            Instantiate(*Assets::Load<Prefab>("prefabs/bad"));
            // This failure does not end the test, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted " << object;
        } catch (const ContentError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("prefabs/bad.json: children." + expected))
                << error.what();
        }
        // An error thrown half way through must not leave the objects built before it in the
        // scene.
        EXPECT_TRUE(Scenes::Roots().empty());
    }
}

}  // namespace
}  // namespace engine::test
