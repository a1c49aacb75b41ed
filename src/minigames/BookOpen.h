#pragma once
// The book scene: when it comes on, the book opens and an ink splash lands first on the page and
// then on the player.
#include <vector>

#include "platform/Component.h"
#include "platform/render/RenderComponents.h"

namespace mf {

class BookOpen : public Component {
public:
    static constexpr float kInkStainDelay = 0.2f;
    static constexpr float kSplashDelay = 0.8f;
    static constexpr float kPlayerInkDelay = 0.1f;
    static constexpr float kSplashSeconds = 0.7f;

    Ref<GameObject> book;  // its animator has the bool "close"
    Ref<ParticleSystem> ink;
    Ref<GameObject> inkMesh;
    std::vector<Ref<GameObject>> playerInkMesh;  // the stains on the player (face, shirt)

    static void Describe(Schema<BookOpen>& s);

    void Start() override;
    void OnOpenBook();

private:
    Sequence OnBookOpened();
};

}  // namespace mf
