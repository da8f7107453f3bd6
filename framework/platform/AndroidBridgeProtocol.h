#pragma once
// The bridge protocol between the game and the Android host application, in one place: the
// event numbers, the receiver the host answers to, and the two JSON records the host sends.
// The game's adapter (AndroidApkSdk) speaks it, and so does the simulated host's answer rule
// (BridgeAnswerRule); nothing else knows these numbers.
//
// A game-to-host message carries an id and a text payload (which may be null). Requests of
// the login chain are sent as 100·c + event, where c is PlatformMessage::GetPlatformId(); the
// show requests go out as the bare event. The host answers with a CallbackMessage sent to the
// hidden object kReceiverName, method kReceiverMethod; its event is iMsgId % 100 (with the
// sign of the dividend, so a negative id gives a negative event) and iPararm1 is the result
// code, 1 for success.

#include <optional>
#include <string>

namespace ZEM::AdFrame {

struct AndroidBridgeProtocol {
    // ---- event numbers ----
    static constexpr int EVENT_INITAD = 1;           ///< advertising SDK initialisation (request and answer)
    static constexpr int EVENT_INITGAMECENTER = 2;   ///< game-centre initialisation (request and answer)
    static constexpr int EVENT_ADBANNER = 3;         ///< show a banner
    static constexpr int EVENT_ADINSERT = 4;         ///< interstitial; also the native request on most channels
    static constexpr int EVENT_ADVIDEO = 5;          ///< rewarded video (request and answer)
    static constexpr int EVENT_ADKAIPING = 6;        ///< splash
    static constexpr int EVENT_LOGIN = 7;            ///< platform login (request and answer)
    static constexpr int EVENT_ADINSERTVIDEO = 8;    ///< not sent by the game
    static constexpr int EVENT_ADNATIVEADVERSE = 9;  ///< not sent by the game
    static constexpr int EVENT_ADNATIVEBANNER = 10;  ///< the native request on the vivo channel
    static constexpr int EVENT_ADICON = 11;          ///< not sent by the game
    static constexpr int EVENT_MORE = 12;            ///< the host's page of more games
    static constexpr int EVENT_OnInit = 95;          ///< the parameter set, handed over at start
    static constexpr int EVENT_PRIVACY = -2;         ///< the host's privacy policy (no payload)

    /// The hidden object the host sends its answers to, and the method it calls there.
    static constexpr const char* kReceiverName = "UnityGameObject4Platform";
    static constexpr const char* kReceiverMethod = "OnMessageFromPlatform2Unity";

    /// The id of a login-chain request: event + 100·platform id (PlatformMessage::GetPlatformId()).
    static constexpr int MessageId(int event, int platformId) { return event + 100 * platformId; }
    /// The event of a message id.
    static constexpr int EventOf(int iMsgId) { return iMsgId % 100; }
    /// Whether the host answers requests of `event` (the others are one-way).
    static constexpr bool IsAnswered(int event) {
        return event == EVENT_INITAD || event == EVENT_INITGAMECENTER || event == EVENT_ADVIDEO || event == EVENT_LOGIN;
    }

    /// A host-to-game message. Absent members keep these defaults.
    struct CallbackMessage {
        int iMsgId = 0;                        ///< the event number is EventOf(iMsgId)
        int iPararm1 = 0;                      ///< result code: 1 success, anything else failure
        int iPararm2 = 0;                      ///< not read
        int iPararm3 = 0;                      ///< not read
        std::optional<std::string> strParam1;  ///< not read
        std::optional<std::string> strParam2;  ///< not read
        std::optional<std::string> strParam3;  ///< not read

        template <class V>
        void Fields(V& v) {
            v("iMsgId", iMsgId);
            v("iPararm1", iPararm1);
            v("iPararm2", iPararm2);
            v("iPararm3", iPararm3);
            v("strParam1", strParam1);
            v("strParam2", strParam2);
            v("strParam3", strParam3);
        }
    };

    /// The host's answer as it is sent: only the id and the result code.
    struct Answer {
        int iMsgId = 0;
        int iPararm1 = 0;

        template <class V>
        void Fields(V& v) {
            v("iMsgId", iMsgId);
            v("iPararm1", iPararm1);
        }
    };

    /// The host's platform information (its getInfo answer); copied into PlatformMessage.
    struct PlatformInfo {
        std::string mServertype;
        int mChannel = 0;  ///< one of the PlatformMessage::PLATFORM_* ids
        std::string mCompany;
        std::string mQQ;

        template <class V>
        void Fields(V& v) {
            v("mServertype", mServertype);
            v("mChannel", mChannel);
            v("mCompany", mCompany);
            v("mQQ", mQQ);
        }
    };
};

}  // namespace ZEM::AdFrame
