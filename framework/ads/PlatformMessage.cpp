#include "framework/ads/PlatformMessage.h"

#include "engine/base/ProcessState.h"

namespace ZEM {

std::string PlatformMessage::mServertype;
int PlatformMessage::mChannel = 0;
std::string PlatformMessage::mCompany;
std::string PlatformMessage::mQQ;

int PlatformMessage::GetPlatformId() { return mChannel >= 1 && mChannel <= 6 ? mChannel : 0; }

namespace {
const engine::ProcessStateReset kReset{"PlatformMessage", [] {
                                           PlatformMessage::mServertype.clear();
                                           PlatformMessage::mChannel = 0;
                                           PlatformMessage::mCompany.clear();
                                           PlatformMessage::mQQ.clear();
                                       }};
}  // namespace

}  // namespace ZEM
