#pragma once
// Settings records of the fracture and slice components, as designers set them. Components
// hold them through shared pointers: a component and the copies it gives its fragments share
// the same record objects.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

/// How an object is cut into pieces at run time or ahead of time.
struct FractureOptions {
    int32_t fragmentCount = 10;  ///< pieces wanted; 1 or less makes no cut
    bool xAxis = true;           ///< random cut normals may lean along x
    bool yAxis = true;
    bool zAxis = true;
    bool detectFloatingFragments = false;  ///< split pieces into their connected parts
    bool asynchronous = false;             ///< one cut per frame
    engine::Ref<engine::Material> insideMaterial;  ///< material of the cut faces
    engine::Vector2 textureScale{1.0f, 1.0f};      ///< scale of cut-face texture coordinates
    engine::Vector2 textureOffset{0.0f, 0.0f};     ///< offset of cut-face texture coordinates
};

/// Whether fragments break again when hit.
struct RefractureOptions {
    bool enableRefracturing = false;  ///< fragments get their own Fracture
    int32_t maxRefractureCount = 1;   ///< generations that may break again
    bool invokeCallbacks = false;     ///< later generations also raise onCompleted
};

/// How prefractured fragments behave once released.
struct PrefractureOptions {
    bool unfreezeAll = true;            ///< one qualifying hit releases every fragment
    bool saveFragmentsToDisk = false;   ///< accepted; fragments are never written out
    std::string saveLocation;           ///< accepted; fragments are never written out
};

/// How an object is sliced in two.
struct SliceOptions {
    bool enableReslicing = false;  ///< pieces get their own Slice
    int32_t maxResliceCount = 1;   ///< generations that may be sliced again
    bool detectFloatingFragments = false;
    engine::Ref<engine::Material> insideMaterial;
    engine::Vector2 textureScale{1.0f, 1.0f};
    engine::Vector2 textureOffset{0.0f, 0.0f};
};
