#pragma once
// Opens the level row scrolled to the highest open level. (The toolkit's own bar is Scrollbar.)
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class ScrollBar : public Component {
public:
    float level = 0.0f;  // the scroll value chosen before the first frame
    Ref<Scrollbar> bar;
    int total_levels = 25;
    std::vector<float> valuesMode1;  // entry i brings level i into view; total_levels + 1 entries

    static void Describe(Schema<ScrollBar>& s);

    void Start() override;
};

}  // namespace mf
