#pragma once
// The share button: hands a subject and a text (by default the web address of an app's store
// page) to the phone's share sheet. The store's web host is a setting of the build
// (MARROWFEN_STORE_WEB_HOST).
#include <string>

#include "platform/Component.h"

namespace mf {

struct ShareRequest;

class Share : public Component {
public:
    std::string subject = "Enjoy the Game Name";
    std::string body = StorePageAddress("com.pellwyn.grovehart");

    static void Describe(Schema<Share>& s);

    void ShareGame();

    // The secure web address of an app's store page on the build's store host.
    static std::string StorePageAddress(const std::string& packageId);
    // What ShareGame hands to the share sheet.
    ShareRequest Request() const;

private:
    Sequence ShareSequence();
};

}  // namespace mf
