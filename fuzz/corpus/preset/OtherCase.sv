<?xml version="1.0" encoding="UTF-8"?>

<Tarrowind product="Morvane v2" version="2.1.0">
  <parameters>
    <PARAM id="Range" value="inf"/>
    <PARAM id="Stereo" value="-inf"/>
    <PARAM id="Sync" value="text"/>
  </parameters>
</Tarrowind>
