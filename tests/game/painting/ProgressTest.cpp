/*
 * Follows a stain from its first wipe to completion: measuring, fading out the rest, losing its
 * layer and respawning. Wipe covers an exact share from the left and waits for the measurement, so
 * progress can be compared with round numbers. The stains share three layers of which two can be
 * held at once, so wiping a third one pushes out the oldest. They all lie in the same place, which
 * is why some tests destroy or hide the others before looking at the picture.
 */
#include "PaintingTest.h"

namespace fernwick::test {
namespace {

using ProgressTest = PaintingTest;

// Frames allowed for a stain to finish fading to clean or back to dirty.
constexpr int SnapFrames = 20;
// The stain spans x = -1 to 1 and is wiped from the left, so this point is reached last; its
// negative lies in the part wiped first.
constexpr Vec3 RightEdge{0.9f, 0, 0};

TEST_F(ProgressTest, TheLastWipeCountsAndTheRestOfTheStainFades) {
    const Stain& stain = SpawnStain(R"({"progressThreshold": 0.75, "clearOnComplete": true})");
    int painted = 0;
    stain.container->OnPainted.Add([&] { ++painted; });
    stain.container->StartPaintProgress(PaintableCategory::Dirt);

    Wipe(stain, 0.5f);
    // The edge of the wipe is at x = 0.01, which covers 16 of the 32 columns and so exactly half.
    EXPECT_FLOAT_EQ(stain.container->GetAvargePaintablesProgress(), 0.5f);
    EXPECT_FLOAT_EQ(stain.container->GetPaintableProgress(PaintableCategory::Dirt), 0.5f);
    EXPECT_EQ(stain.container->GetPaintableProgress(PaintableCategory::Graffity), 0);
    EXPECT_EQ(stain.completions, 0);

    Wipe(stain, 0.75f);
    EXPECT_EQ(stain.completions, 2) << "once for the threshold and once for the clearing";
    EXPECT_EQ(painted, 2);
    // The fade is still running here, so some dirt remains to the right of the wipe.
    EXPECT_GT(Dirt(RightEdge), 0.1f);
    RunFrames(SnapFrames);
    EXPECT_LT(Dirt(RightEdge), 0.05f);
    EXPECT_EQ(stain.Layer(), -1);

    // A finished stain has given up its layer, and wiping it again must neither take a new one nor
    // complete it again.
    Wipe(stain, 1);
    EXPECT_EQ(stain.completions, 2);
    EXPECT_EQ(stain.Layer(), -1);
}

TEST_F(ProgressTest, AnInvertedCheckWaitsForAMeasurementAndCanBeUndone) {
    const Stain& stain = SpawnStain(R"({"progressThreshold": 0.7, "invertCheck": true})");
    RunFrames(3);
    EXPECT_EQ(stain.completions, 0);
    // Inverted, the check passes below the threshold: 0.25 is less than 0.7. Before this wipe
    // there was no measurement to judge, so nothing was completed.
    Wipe(stain, 0.25f);
    EXPECT_EQ(stain.completions, 1);

    // Filling the texture counts as fully wiped, which is above 0.7 and undoes the completion once
    // it has been measured.
    stain.paintable->SetTextureColor({1, 1, 1, 1});
    brush->EndCurrentPainting(*stain.paintable);
    RunFrames(12);
    EXPECT_FALSE(stain.detector->IsPainted());
}

TEST_F(ProgressTest, AContainerIsPaintedWhenAllItsDetectorsAre) {
    Stain& first = SpawnStain();
    Stain& second = SpawnStain();
    SceneObject& both = Spawn("{}");
    for (Stain* stain : {&first, &second}) stain->paintable->Owner().SetParent(&both);
    // Added after both stains have become children, so that it finds two paintables; each stain
    // also keeps a container of its own.
    auto& container = both.AddComponent<PaintableContainer>();
    int painted = 0;
    container.OnPainted.Add([&] { ++painted; });
    EXPECT_EQ(container.Paintables().size(), 2u);

    first.paintable->ClearTexture();
    RunFrames(2);
    EXPECT_EQ(painted, 0);
    second.paintable->ClearTexture();
    // The second detector completes within ClearTexture, so the container reports at once, without
    // a frame.
    EXPECT_EQ(painted, 1);
}

TEST_F(ProgressTest, TheLayersAreMadeBeforeTheFirstStrokeAndStartClean) {
    // The array's storage comes with the club, not in the middle of the first wipe.
    EXPECT_NE(layers->SharedRenderTexture()->OnDevice().state, nullptr);
    const Stain& stain = SpawnStain();
    for (int layer = 0; layer < layers->SharedRenderTexture()->LayerCount(); ++layer) EXPECT_EQ(PaintIn(layer), 0);
    Wipe(stain, 0.5f);
    EXPECT_EQ(PaintIn(stain.Layer()), 0.5f);
}

TEST_F(ProgressTest, TheOldestStainLosesItsLayerAndSnapsToTheCloserEnd) {
    // Neither share reaches the threshold of 0.9, so what completes the stain at 0.625 is the loss
    // of its layer, while at 0.5 it goes back to dirty.
    for (const auto& [share, completes] : {std::pair(0.5f, false), std::pair(0.625f, true)}) {
        SCOPED_TRACE(share);
        const Stain& oldest = SpawnStain();
        const Stain& kept = SpawnStain();
        const Stain& newest = SpawnStain();
        Wipe(oldest, share);
        Wipe(kept, 0.25f);
        Wipe(newest, 0.125f);
        EXPECT_EQ(oldest.Layer(), -1);
        RunFrames(SnapFrames);

        EXPECT_EQ(oldest.detector->IsPainted(), completes);
        EXPECT_EQ(PaintIn(kept.Layer()), 0.25f);
        EXPECT_EQ(PaintIn(newest.Layer()), 0.125f);
        // These two cover the oldest stain, so they must go before its edges can be seen.
        for (const Stain* stain : {&kept, &newest}) stain->paintable->Owner().Destroy();
        RunFrames();
        for (Vec3 point : {-RightEdge, RightEdge}) EXPECT_NEAR(Dirt(point), completes ? 0 : 1, 0.1f);
        oldest.paintable->Owner().Destroy();
        RunFrames();
    }
}

TEST_F(ProgressTest, AStainWithoutALayerTouchesNobodyElses) {
    const Stain& evicted = SpawnStain();
    const Stain& untouched = SpawnStain();
    const Stain* others[] = {&SpawnStain(), &SpawnStain(), &SpawnStain()};
    Wipe(evicted, 0.125f);
    // Three more stains wiped in turn push the first one out, and the last of them takes over
    // layer 0.
    for (const Stain* other : others) Wipe(*other, 0.25f);
    ASSERT_EQ(others[2]->Layer(), 0) << "the layer that the first one had";

    // Neither stain has a layer: one lost it and the other never had one. Filling, freeing and
    // respawning them must leave the present owner of layer 0 alone.
    for (const Stain* stain : {&evicted, &untouched}) {
        stain->paintable->SetTextureColor({1, 1, 1, 1});
        layers->FreeRegion(stain->Layer());
        stain->Respawn();
    }
    EXPECT_EQ(others[2]->Layer(), 0);
    EXPECT_EQ(PaintIn(0), 0.25f);
}

TEST_F(ProgressTest, ARespawnAtAnyMomentLeavesAStainThatNeedsAFullCleaning) {
    Stain& stain = SpawnStain();
    // The dab covers the whole stain and would complete it. The delays put the respawn at
    // different moments of the stroke, the measurement and the fade that follow.
    for (int delay : {0, 1, 2, 3, 4, 6, 10}) {
        SCOPED_TRACE(delay);
        Dab(stain, {}, 5);
        RunFrames(delay);
        stain.Respawn();
        // The stain may have completed before a late respawn, so only what happens afterwards is
        // counted.
        stain.completions = 0;
        RunFrames(3);
        Wipe(stain, 0.25f);
        RunFrames(SnapFrames);

        EXPECT_EQ(stain.completions, 0);
        // Any paint left from before the respawn would push this above 0.25.
        EXPECT_FLOAT_EQ(stain.detector->Progress(), 0.25f);
        EXPECT_GT(Dirt(RightEdge), 0.9f);
    }
}

TEST_F(ProgressTest, AHiddenStainCanLoseItsLayer) {
    const Stain& hidden = SpawnStain();
    Wipe(hidden, 0.25f);
    hidden.paintable->Owner().SetActive(false);
    // Two more stains are enough to fill both places while the first is inactive. Each is hidden
    // in turn so that it does not cover the point examined at the end.
    for (int count = 0; count < 2; ++count) {
        const Stain& other = SpawnStain();
        Wipe(other, 0.25f);
        other.paintable->Owner().SetActive(false);
    }
    hidden.paintable->Owner().SetActive(true);
    EXPECT_GT(Dirt(-RightEdge), 0.9f);
}

}  // namespace
}  // namespace fernwick::test
