// The message table of the converter's texts.
#include <cstring>
#include <vector>

#include "converters/trv/trv_texts.hpp"
#include "converters/trv/trv_windows.hpp"

// Builds the positioned strings for message number n afresh on each call, converting the Japanese
// literals with euc. Message 0 also reads the options dialog's pending choices, and messages 8 and
// 15 read message_target, so those must be set beforehand. Numbers without a case, such as 2 or
// 11, give an empty list.
std::vector<MsgText> message_texts(int n) {
    switch (n) {
    case 0: {
        std::vector<MsgText> t{{16, 16, euc("変換アルゴリズム選択：")}};
        const char* names[] = {"変換方式その１", "変換方式その２", "変換方式その３",
                               "変換方式その４", "変換方式その５", "変換方式その６"};
        // Rows run from y = 48 to 168.
        for (int i = 0; i < 6; ++i) t.push_back({44, 48 + 24 * i, euc(names[i])});
        t.push_back({212, 48, tmpbit2 ? "2bit" : "4bit"});
        // The trailing space gives both states equal length.
        t.push_back({212, 72, euc(tmpmask ? "ﾏｽｸON " : "ﾏｽｸOFF")});
        return t;
    }
    case 1: return {{16, 16, euc("変換色数：")}};
    case 3: return {{4, 4, "x1"}};
    case 4: return {{4, 4, "x2"}};
    case 5: return {{4, 4, "x4"}};
    case 6: return {{4, 4, "x8"}};
    case 7: return {{112, 16, euc("ただ今、計算中")}};
    case 8: return {{16, 16, message_target + euc(" がすでに存在します。")}, {16, 40, euc("上書きですか？")}};
    case 9: return {{20, 20, euc("変換後の画像を保存しますか？")}};
    case 10: return {{20, 32, euc("変換する画像が読み込まれてません!")}};
    case 12: return {{20, 32, euc("対象画像がCGXﾌｫｰﾏｯﾄでありません!")}};
    case 14: return {{20, 32, euc("ファイル書き込み正常終了")}};
    case 15: return {{20, 20, message_target, true}, {20, 44, euc("ファイル書き込み異常終了")}};
    default: return {};
    }
}
