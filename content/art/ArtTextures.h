#pragma once
// Every texture of the forest, made once at start-up from code (no files), as CPU
// pictures the renderer uploads on first use. Deterministic: the same build always gives
// the same pixels. All of them tile in both directions except the frost stages, which are
// decals (they tile too, but are never repeated).
//
//   const ArtTextures& art = ArtTextures::Shared();
//   trunkMaterial->mainTexture = art.bark[static_cast<int>(BarkKind::BIRCH)];
//   bodyMaterial->SetTexture("_DecalTex", art.frostBody[stage]);
#include <array>
#include <vector>

#include "content/art/BarkTexture.h"
#include "content/art/FrostTexture.h"
#include "content/art/FurTexture.h"
#include "content/art/GroundTexture.h"
#include "content/art/LeafTexture.h"
#include "engine/render/Texture2D.h"

namespace ho {

struct ArtTextures {
    std::array<TextureRef, 3> bark;         // by BarkKind: oak, spruce, birch
    std::array<TextureRef, 3> leaves;       // by LeafKind: summer crowns and bushes
    std::array<TextureRef, 3> snowyLeaves;  // by LeafKind: winter crowns with snow on them
    TextureRef grass, dirt, snow;           // ground cover
    TextureRef rock, snowyRock;
    TextureRef water, ice;
    TextureRef woodWall, woodFloor;      // a hollow's room
    TextureRef straw;                    // nests
    TextureRef foodHeap;                 // a hollow's store of food
    std::vector<TextureRef> skinBody;    // SKIN_COUNT, by skin index
    std::vector<TextureRef> skinWings;   // SKIN_COUNT, by skin index
    std::vector<TextureRef> frostBody;   // FROST_STAGES, by frost stage
    std::vector<TextureRef> frostWings;  // FROST_STAGES, by frost stage

    static ArtTextures Make();
    // One set for the whole run, made on first use (thread-safe). Share these rather than
    // making more: each texture is uploaded once however many materials use it.
    static const ArtTextures& Shared();
    // Every texture above, in declaration order.
    std::vector<TextureRef> All() const;
};

}  // namespace ho
