#pragma once
// Constants shared with the Android host application, and the platform information the host
// reports when the bridge starts (empty or 0 until then). Only mChannel is read by the game:
// it is the "channel" that the Android adapters test.

#include <string>

namespace ZEM {

class PlatformMessage {
public:
    static constexpr int PLATFORM_EDITOR = 0;
    static constexpr int PLATFORM_OPPO = 1;
    static constexpr int PLATFORM_VIVO = 2;
    static constexpr int PLATFORM_HUAWEI = 3;
    static constexpr int PLATFORM_Ohayoo = 4;
    static constexpr int PLATFORM_XiaoMi = 5;
    static constexpr int PLATFORM_HONOR = 6;
    static constexpr const char* SERVER_DEV = "dev_server";
    static constexpr const char* SERVER_PUBLIC = "public_server";
    static constexpr int PROTOCOL_TEXTONE = 1;
    static constexpr int PROTOCOL_TEXTTWO = 2;
    static constexpr const char* SCENE_STARE = "Start";
    static constexpr const char* SCENE_GAME = "Game";

    // Class state, filled from the host's platform information (ProcessState resets it).
    struct State {
        std::string mServertype;
        int mChannel = 0;  ///< one of the PLATFORM_* ids, 0 until the host reports
        std::string mCompany;
        std::string mQQ;
    };
    static State state;
    static inline std::string& mServertype = state.mServertype;
    static inline int& mChannel = state.mChannel;
    static inline std::string& mCompany = state.mCompany;
    static inline std::string& mQQ = state.mQQ;

    /// mChannel when it lies in 1..6, otherwise 0.
    static int GetPlatformId();
};

}  // namespace ZEM
