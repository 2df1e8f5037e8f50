#pragma once

// The main window's commands that belong to the product workflow, the session and the screen
// calibration. The main window only places their buttons; whoever runs the editor carries them out.
enum class MainCommand
{
    NewProduct, // 새파일
    OpenProduct, // 불러오기
    ProductDetails, // 상세정보
    Save, // 저장
    AddPhotos, // 추가
    Preview, // 미리보기
    Share, // 퍼가기
    Settings, // 환경설정: screen calibration
    Logout, // 로그아웃
};

class CMainCommands
{
public:
    virtual ~CMainCommands() = default;
    virtual void Run(MainCommand command) = 0;
};
