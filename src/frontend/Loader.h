#pragma once
// The loading screens: after a short pause the target scene loads in the background and the
// bar mirrors its progress. On the way into the play scene the large loading banner shows.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/ui/Ui.h"

namespace mf {

class Loader : public Component {
public:
    static constexpr float kFirstPause = 0.25f;  // before the loading banner
    static constexpr float kSecondPause = 0.5f;  // before the background load begins
    static constexpr float kDataReady = 0.9f;    // what the load reports once the data is read

    Ref<Image> loadingFiller;
    std::string sceneToLoad = "MainScene";

    static void Describe(Schema<Loader>& s);

    void Start() override;
    void OnDestroy() override;

    // The background load once begun (tests hold its activation back).
    const std::shared_ptr<SceneOperation>& operation() const { return operation_; }

private:
    Sequence Load();
    std::shared_ptr<SceneOperation> operation_;
};

}  // namespace mf
